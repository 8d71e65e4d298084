// What the C++ run-time library needs for exceptions and local statics, in a form that can be unloaded.
//
// Each of our libraries carries its own copy of that run-time, and is loaded anew at every open of the source. The
// toolchain's thread layer is made for a program's whole life: per load it keeps two handles and a thread-local slot,
// and aborts the host when the slots run out. These few functions take its place and hold nothing of Windows'. The
// locks are taken rarely and for moments, so yielding is all the waiting that they need.
#include <pthread.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace __gnu_cxx {
void __freeres();  // gives back the reserve for throwing when memory is out
}

namespace {

// Whatever else a mutex holds, as its static initializer does, means free.
constexpr intptr_t kLocked = 1;

void Acquire(pthread_mutex_t& mutex) {
  while (std::atomic_ref(mutex).exchange(kLocked) == kLocked) Sleep(1);
}

void Release(pthread_mutex_t& mutex) { std::atomic_ref(mutex).store(0); }

// One thread's exception state. It stays until the library goes, for any later thread with the same id.
struct Slot {
  DWORD thread;
  void* value;
  Slot* next;
};

std::atomic<Slot*> slots;
void (*destroyValue)(void*);

Slot* OwnSlot() {
  Slot* slot = slots;
  while (slot && slot->thread != GetCurrentThreadId()) slot = slot->next;
  return slot;
}

struct CleanUp {
  ~CleanUp() {
    for (Slot* slot = slots.exchange(nullptr); slot; std::free(std::exchange(slot, slot->next))) {
      destroyValue(slot->value);
    }
    __gnu_cxx::__freeres();
  }
};

// Made before every other static object, and so destroyed after them.
[[gnu::init_priority(101)]] CleanUp cleanUp;

}  // namespace

// The toolchain's entry point of a library, which makes its static objects at the load and destroys them at the end.
extern "C" BOOL WINAPI DllMainCRTStartup(HINSTANCE module, DWORD reason, void* processIsEnding);

// When the host ends, Windows stops the process's other threads first, wherever they are: perhaps inside a lock of the
// heap, of the window manager or of this run-time, which a destructor would then wait for forever. The system takes
// back all that the library holds, so at the end of the process it leaves without destroying anything.
extern "C" BOOL WINAPI LibraryEntry(HINSTANCE module, DWORD reason, void* processIsEnding) {
  if (reason == DLL_PROCESS_DETACH && processIsEnding) return TRUE;
  return DllMainCRTStartup(module, reason, processIsEnding);
}

// None of the run-time's recursive mutexes is ever taken twice, so the kind does not matter.
int pthread_mutexattr_init(pthread_mutexattr_t*) { return 0; }
int pthread_mutexattr_settype(pthread_mutexattr_t*, int) { return 0; }
int pthread_mutexattr_destroy(pthread_mutexattr_t*) { return 0; }
int pthread_mutex_destroy(pthread_mutex_t*) { return 0; }

int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t*) {
  Release(*mutex);
  return 0;
}

int pthread_mutex_lock(pthread_mutex_t* mutex) {
  Acquire(*mutex);
  return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
  Release(*mutex);
  return 0;
}

// A wait may end for no reason, and the caller then looks again.
int pthread_cond_broadcast(pthread_cond_t*) { return 0; }

int pthread_cond_wait(pthread_cond_t*, pthread_mutex_t* mutex) {
  Release(*mutex);
  Sleep(1);
  Acquire(*mutex);
  return 0;
}

int pthread_once(pthread_once_t* once, void (*action)()) {
  constexpr pthread_once_t kRunning = 1, kDone = 2;
  const std::atomic_ref state(*once);
  if (pthread_once_t fresh = PTHREAD_ONCE_INIT; state.compare_exchange_strong(fresh, kRunning)) {
    action();
    state = kDone;
  }
  while (state != kDone) Sleep(1);
  return 0;
}

// The run-time keeps all its thread-local data under one key.
int pthread_key_create(pthread_key_t* key, void (*destroy)(void*)) {
  if (destroyValue) return EAGAIN;
  destroyValue = destroy;
  *key = 0;
  return 0;
}

void* pthread_getspecific(pthread_key_t) {
  const Slot* slot = OwnSlot();
  return slot ? slot->value : nullptr;
}

int pthread_setspecific(pthread_key_t, const void* value) {
  Slot* slot = OwnSlot();
  if (!slot) {
    slot = static_cast<Slot*>(std::malloc(sizeof(Slot)));
    if (!slot) return ENOMEM;
    *slot = {GetCurrentThreadId(), nullptr, slots};
    while (!slots.compare_exchange_weak(slot->next, slot)) {
    }
  }
  slot->value = const_cast<void*>(value);
  return 0;
}
