// The video engine is loaded when the first video needs it, not when the program starts: libmpv
// brings in some two hundred libraries (the whole FFmpeg stack), and loading and relocating them
// was most of the editor's start-up time. The program is linked against these definitions, each
// of which finds the library's own function on first use. Without the library every call fails
// the way the library reports a missing core (mpv_create returns null), so the player shows its
// initialisation message and the rest of the editor works on.
#include <dlfcn.h>

#include <initializer_list>
#include <mpv/client.h>
#include <mpv/render.h>

namespace {

void* Library() {
  static void* const handle = [] {
    for (const char* name : {MPV_SONAME, "libmpv.so.2", "libmpv.so.1", "libmpv.so"})
      if (void* h = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return h;
    return static_cast<void*>(nullptr);
  }();
  return handle;
}

template <typename F>
F Resolve(const char* name) {
  void* lib = Library();
  return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

}  // namespace

// One definition per function the player uses; `fail` is what a call returns without the library.
#define TIVRA_MPV(ret, name, params, args, fail)               \
  extern "C" ret name params {                                 \
    static const auto real = Resolve<decltype(&name)>(#name);  \
    return real ? real args : fail;                            \
  }

TIVRA_MPV(mpv_handle*, mpv_create, (void), (), nullptr)
TIVRA_MPV(int, mpv_initialize, (mpv_handle * ctx), (ctx), MPV_ERROR_UNINITIALIZED)
TIVRA_MPV(void, mpv_terminate_destroy, (mpv_handle * ctx), (ctx), void())
TIVRA_MPV(const char*, mpv_error_string, (int error), (error), "the video library (libmpv) could not be loaded")
TIVRA_MPV(void, mpv_free, (void* data), (data), void())
TIVRA_MPV(int, mpv_set_option_string, (mpv_handle * ctx, const char* name, const char* data), (ctx, name, data),
          MPV_ERROR_UNINITIALIZED)
TIVRA_MPV(int, mpv_set_property_string, (mpv_handle * ctx, const char* name, const char* data), (ctx, name, data),
          MPV_ERROR_UNINITIALIZED)
TIVRA_MPV(int, mpv_set_property, (mpv_handle * ctx, const char* name, mpv_format format, void* data),
          (ctx, name, format, data), MPV_ERROR_UNINITIALIZED)
TIVRA_MPV(int, mpv_get_property, (mpv_handle * ctx, const char* name, mpv_format format, void* data),
          (ctx, name, format, data), MPV_ERROR_UNINITIALIZED)
TIVRA_MPV(char*, mpv_get_property_string, (mpv_handle * ctx, const char* name), (ctx, name), nullptr)
TIVRA_MPV(int, mpv_command, (mpv_handle * ctx, const char** args), (ctx, args), MPV_ERROR_UNINITIALIZED)
TIVRA_MPV(mpv_event*, mpv_wait_event, (mpv_handle * ctx, double timeout), (ctx, timeout), nullptr)
TIVRA_MPV(void, mpv_set_wakeup_callback, (mpv_handle * ctx, void (*cb)(void* d), void* d), (ctx, cb, d), void())
TIVRA_MPV(int, mpv_render_context_create, (mpv_render_context * *res, mpv_handle* mpv, mpv_render_param* params),
          (res, mpv, params), MPV_ERROR_UNINITIALIZED)
TIVRA_MPV(void, mpv_render_context_set_update_callback,
          (mpv_render_context * ctx, mpv_render_update_fn callback, void* callback_ctx), (ctx, callback, callback_ctx),
          void())
TIVRA_MPV(uint64_t, mpv_render_context_update, (mpv_render_context * ctx), (ctx), 0)
TIVRA_MPV(int, mpv_render_context_render, (mpv_render_context * ctx, mpv_render_param* params), (ctx, params),
          MPV_ERROR_UNINITIALIZED)
TIVRA_MPV(void, mpv_render_context_free, (mpv_render_context * ctx), (ctx), void())
