// korval: analyses data files in batch through the engine library.
#include <cstdio>

int main() {
    std::puts("korval: not built yet");
    return 1;
}
