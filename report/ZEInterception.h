#pragma once
// The points at which exceptions reach the reporter: the framework's exception handler (message handlers,
// thread objects, handed-over calls), the faults of the processor as exception objects, a process-wide filter
// for threads the framework did not create, and the runtime's errors (std::terminate, abort, a pure virtual
// call, an invalid parameter of the C runtime, heap corruption).

void InstallInterceptionPoints();
void RemoveInterceptionPoints();
