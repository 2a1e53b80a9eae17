#pragma once
// The station program's whole run, from the application's construction to
// the end of the process: qvk32's main() is this call alone. Test programs
// that run the real program with a driver of their own call it too.
namespace qvkapp {

int runProgram(int argc, char** argv);

} // namespace qvkapp
