#pragma once
// Whether the process is blocked for the exception-handling thread: a thread holds the loader lock or the
// process-environment lock, which a new thread or a library load would wait for. A lock held by another
// thread is polled every 10 ms for at most 250 ms; one held by the calling thread is never given up.

// The wait is bounded, so that handling never waits on a lock the failing thread may hold.
bool ProcessIsBlocked();
