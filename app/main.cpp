#include <cstdio>

int main() {
    std::puts("dessert-factory");
    return 0;
}
