/*
 * Holds the one GL window factory a backend installs, behind a mutex, so that it can be set,
 * tested and used from any thread.
 */
#include "platform/gl_context.h"

#include <mutex>

namespace platform {
namespace {

std::mutex g_factoryMutex;
GlWindowFactory g_factory;

}  // namespace

void SetGlWindowFactory(GlWindowFactory factory) {
  std::lock_guard lock(g_factoryMutex);
  g_factory = std::move(factory);
}

bool HasGlWindowFactory() {
  std::lock_guard lock(g_factoryMutex);
  return static_cast<bool>(g_factory);
}

GlWindowResult CreateGlWindow(ViewSurface& surface, GlRenderer& renderer, const GlFormat& format) {
  // The factory is copied under the lock and called outside it, so a factory that runs long or
  // sets the factory again does not hold the mutex.
  GlWindowFactory factory;
  {
    std::lock_guard lock(g_factoryMutex);
    factory = g_factory;
  }
  if (!factory) return {nullptr, "OpenGL の窓が使えません"};
  return factory(surface, renderer, format);
}

}  // namespace platform
