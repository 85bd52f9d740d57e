#include "player/videoview.h"

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/render_gl.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QDir>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>

#include "model/texts.h"
#include "player/playertexts.h"
#include "player/videoplayer.h"

namespace tivra {

namespace {

void* GetProcAddress(void*, const char* name) {
  QOpenGLContext* ctx = QOpenGLContext::currentContext();
  return ctx ? reinterpret_cast<void*>(ctx->getProcAddress(QByteArray(name))) : nullptr;
}

void OnRenderUpdate(void* ctx) {
  // mpv's render thread: only hand over to the widget's thread.
  QMetaObject::invokeMethod(static_cast<QObject*>(ctx), "FrameReady", Qt::QueuedConnection);
}

void PaintNoVideo(QWidget* w, QPainter& p) {
  p.fillRect(w->rect(), Qt::black);
  p.setPen(Qt::gray);
  p.drawText(w->rect(), Qt::AlignCenter | Qt::TextWordWrap, Tx(txt::kNoVideo));
}

}  // namespace

bool SoftwareRasterizer(const QByteArray& renderer) {
  const QByteArray r = renderer.toLower();
  return r.isEmpty() || r.contains("llvmpipe") || r.contains("softpipe") || r.contains("swrast") ||
         r.contains("software");
}

namespace {

// Asked once: making a context costs a few milliseconds and the answer does not change.
bool OpenGlDrawsOnTheProcessor() {
  static const bool software = [] {
    QOpenGLContext ctx;
    if (!ctx.create()) return true;
    QOffscreenSurface surface;
    surface.setFormat(ctx.format());
    surface.create();
    if (!surface.isValid() || !ctx.makeCurrent(&surface)) return true;
    const auto* name = reinterpret_cast<const char*>(ctx.functions()->glGetString(GL_RENDERER));
    const QByteArray renderer(name ? name : "");
    ctx.doneCurrent();
    return SoftwareRasterizer(renderer);
  }();
  return software;
}

}  // namespace

bool SoftwareVideoWanted() {
  const QByteArray wanted = qgetenv("TIVRA_VIDEO_RENDER");
  if (wanted == "sw") return true;
  if (wanted == "gl") return false;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return true;
  // An OpenGL panel is composed into the window through OpenGL on every frame: with a processor-
  // drawn OpenGL (a display without a graphics driver, a remote or virtual display) that is a
  // second full-window copy and blend per frame, which costs more than the software renderer's
  // one scaled picture drawn straight into the window.
  // Without a graphics device there is nothing else OpenGL could draw with; knowing that spares
  // the start the loading of the whole OpenGL stack, which the question below would cost.
  if (QDir(QStringLiteral("/dev/dri")).entryList(QDir::System).isEmpty()) return true;
  return OpenGlDrawsOnTheProcessor();
}

QWidget* CreateVideoView(VideoPlayer* player, QWidget* parent) {
  if (SoftwareVideoWanted()) return new SoftwareVideoView(player, parent);
  return new GlVideoView(player, parent);
}

// --- OpenGL ---

GlVideoView::GlVideoView(VideoPlayer* player, QWidget* parent) : QOpenGLWidget(parent), player_(player) {
  setMinimumSize(16, 16);
  connect(player_, &VideoPlayer::initialised, this, &GlVideoView::Connect);
  connect(player_, &VideoPlayer::closing, this, [this] {
    makeCurrent();
    FreeRenderContext();
    doneCurrent();
  });
}

GlVideoView::~GlVideoView() {
  makeCurrent();
  FreeRenderContext();
  doneCurrent();
}

void GlVideoView::initializeGL() {
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GlVideoView::FreeRenderContext,
          Qt::DirectConnection);
  CreateRenderContext();
}

void GlVideoView::Connect() {
  // The core came up after the panel was shown: make the render context now, before a file opens.
  if (render_ || !context()) return;
  makeCurrent();
  CreateRenderContext();
  doneCurrent();
}

void GlVideoView::CreateRenderContext() {
  if (render_ || !player_->Initialised()) return;
  mpv_opengl_init_params gl{GetProcAddress, nullptr};
  int advanced = 0;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
      {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
      {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advanced},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (mpv_render_context_create(&render_, player_->handle(), params) < 0) {
    render_ = nullptr;
    return;
  }
  mpv_render_context_set_update_callback(render_, OnRenderUpdate, this);
  // A new GL context (the panel moved to the full-screen window and back) ends the old video
  // output; picking the video track again brings the picture back.
  if (player_->flags.Loaded) {
    const qint64 at = player_->PositionMs();
    mpv_set_property_string(player_->handle(), "vid", "no");
    mpv_set_property_string(player_->handle(), "vid", "auto");
    // The track comes back at a nearby key frame; a still picture must stay the exact frame.
    player_->SeekToMs(at);
  }
}

void GlVideoView::FreeRenderContext() {
  if (!render_) return;
  mpv_render_context_set_update_callback(render_, nullptr, nullptr);
  mpv_render_context_free(render_);
  render_ = nullptr;
}

void GlVideoView::FrameReady() {
  if (!render_) return;
  if (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) update();
}

void GlVideoView::paintGL() {
  if (!render_ || !player_->flags.Loaded) {
    QPainter p(this);
    PaintNoVideo(this, p);
    return;
  }
  const qreal dpr = devicePixelRatioF();
  mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * dpr), int(height() * dpr), 0};
  int flip = 1;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
      {MPV_RENDER_PARAM_FLIP_Y, &flip},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  mpv_render_context_render(render_, params);
  Q_EMIT frameShown();
}

// --- Software ---

SoftwareVideoView::SoftwareVideoView(VideoPlayer* player, QWidget* parent) : QWidget(parent), player_(player) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(16, 16);
  Connect();
  connect(player_, &VideoPlayer::initialised, this, &SoftwareVideoView::Connect);
  connect(player_, &VideoPlayer::closing, this, &SoftwareVideoView::FreeRenderContext);
}

SoftwareVideoView::~SoftwareVideoView() { FreeRenderContext(); }

void SoftwareVideoView::FreeRenderContext() {
  if (!render_) return;
  mpv_render_context_set_update_callback(render_, nullptr, nullptr);
  mpv_render_context_free(render_);
  render_ = nullptr;
}

void SoftwareVideoView::Connect() {
  if (render_ || !player_->Initialised()) return;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (mpv_render_context_create(&render_, player_->handle(), params) < 0) {
    render_ = nullptr;
    return;
  }
  mpv_render_context_set_update_callback(render_, OnRenderUpdate, this);
}

void SoftwareVideoView::FrameReady() {
  if (!render_) return;
  if (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) Render();
}

void SoftwareVideoView::resizeEvent(QResizeEvent*) { Render(); }

void SoftwareVideoView::Render() {
  if (!render_ || width() <= 0 || height() <= 0) return;
  if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_RGB32);
  int sz[2] = {frame_.width(), frame_.height()};
  size_t stride = size_t(frame_.bytesPerLine());
  char format[] = "bgr0";
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_SW_SIZE, sz},
      {MPV_RENDER_PARAM_SW_FORMAT, format},
      {MPV_RENDER_PARAM_SW_STRIDE, &stride},
      {MPV_RENDER_PARAM_SW_POINTER, frame_.bits()},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (mpv_render_context_render(render_, params) >= 0) {
    fresh_ = true;
    update();
  }
}

void SoftwareVideoView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!player_->flags.Loaded || frame_.isNull()) {
    PaintNoVideo(this, p);
    return;
  }
  p.drawImage(0, 0, frame_);
  // A repaint of the same picture (a line over it changed) is not a new frame.
  if (fresh_) {
    fresh_ = false;
    Q_EMIT frameShown();
  }
}

}  // namespace tivra

