// Program entry. The engine object and the main loop take over here as they
// are built; for now the program starts the class registry and reports it.

#include "core/zClass.h"

#include <cstdio>

int main() {
    zClass::registerAll();
    std::printf("Quarnel 0.1.0: %zu classes registered\n", zClass::getClassMap().size());
    return 0;
}
