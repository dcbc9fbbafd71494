#pragma once
// The process's one GDI+ session, shared by all GDI+ drawing of the busy indicator and its fill. It starts
// before the first GDI+ object is made (the program starts it with its classes) and ends with the process.

// Starts the session if it is not running yet; from then on the wrappers take their memory from GDI+.
void StartGDIPSession();
