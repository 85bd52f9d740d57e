#pragma once
// The picture panel: mpv renders the current frame into it. On a real display through OpenGL
// (QOpenGLWidget); where there is no GL (the offscreen platform of tests) through mpv's software
// renderer into an image, so the pixels are there for grab().
#include <QImage>
#include <QOpenGLWidget>
#include <QWidget>

struct mpv_render_context;

namespace tivra {

class VideoPlayer;

// Creates the picture panel that suits the platform: software rendering on the offscreen
// platform or when TIVRA_VIDEO_RENDER=sw, OpenGL otherwise.
QWidget* CreateVideoView(VideoPlayer* player, QWidget* parent);
// Software rendering: forced by TIVRA_VIDEO_RENDER=sw|gl, else on the offscreen platform and where
// OpenGL itself draws on the processor.
bool SoftwareVideoWanted();
// True for an OpenGL renderer name that stands for drawing on the processor (or for no name).
bool SoftwareRasterizer(const QByteArray& renderer);

class GlVideoView : public QOpenGLWidget {
  Q_OBJECT
 public:
  GlVideoView(VideoPlayer* player, QWidget* parent = nullptr);
  ~GlVideoView() override;

 Q_SIGNALS:
  void frameShown();  // a new picture went to the screen

 protected:
  void initializeGL() override;
  void paintGL() override;

 private Q_SLOTS:
  void FrameReady();
  void FreeRenderContext();
  void Connect();

 private:
  void CreateRenderContext();

  VideoPlayer* player_;
  mpv_render_context* render_ = nullptr;
};

class SoftwareVideoView : public QWidget {
  Q_OBJECT
 public:
  SoftwareVideoView(VideoPlayer* player, QWidget* parent = nullptr);
  ~SoftwareVideoView() override;
  const QImage& Frame() const { return frame_; }

 Q_SIGNALS:
  void frameShown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private Q_SLOTS:
  void FrameReady();
  void Connect();
  void FreeRenderContext();

 private:
  void Render();

  VideoPlayer* player_;
  mpv_render_context* render_ = nullptr;
  QImage frame_;
  bool fresh_ = false;  // rendered, not painted yet
};

}  // namespace tivra
