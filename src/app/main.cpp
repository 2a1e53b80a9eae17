// qvk32: the station program.
#include "app/ProgramMain.h"

int main(int argc, char** argv) { return qvkapp::runProgram(argc, argv); }
