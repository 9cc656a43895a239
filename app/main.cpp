#include <cstdio>

int main(int argc, char** argv) {
  std::puts("quorra: the game is not wired up yet");
  return 0;
}
