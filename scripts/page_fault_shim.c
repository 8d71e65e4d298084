/* Preloaded into Wine when it runs under QEMU, which leaves the trap number out of a SIGSEGV's
 * context. Without it Wine takes every access violation for an illegal instruction, even those that
 * it provokes and catches itself. Built without headers, so that no 32-bit C library is needed. */

enum { kSegmentationFault = 11, kPageFaultTrap = 14, kTrapNumberWord = 17 };

typedef void Handler(int signal, void* information, int* context);
struct Action {
  Handler* handler;
  int mask_flags_and_restorer[34];
};

int __sigaction(int signal, const struct Action* action, struct Action* previous);
int unsetenv(const char* name);

static Handler* wine_handler;

static void OnFault(int signal, void* information, int* context) {
  if (context[kTrapNumberWord] == -1) context[kTrapNumberWord] = kPageFaultTrap;
  wine_handler(signal, information, context);
}

int sigaction(int signal, const struct Action* action, struct Action* previous) {
  if (signal != kSegmentationFault || !action || !action->handler) return __sigaction(signal, action, previous);
  struct Action wrapped = *action;
  wine_handler = action->handler;
  wrapped.handler = OnFault;
  return __sigaction(signal, &wrapped, previous);
}

/* The 64-bit programs that Wine starts could not load this library. */
__attribute__((constructor)) static void HideFromChildren(void) { unsetenv("LD_PRELOAD"); }
