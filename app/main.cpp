#include <cstdio>
#include <string>
#include <vector>

#include "app/ValidateCommand.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "validate")
        return df::RunValidateCommand(std::vector<std::string>(argv + 2, argv + argc));
    std::puts("dessert-factory");
    return 0;
}
