/*
 * Runs the game in a window, with its random sequence seeded from entropy.
 */
#include "app/game.h"
#include "platform/window.h"

int main() {
  eng::Engine engine;
  engine.random().setEntropy();
  duel::setupGame(engine);
  duel::reportEmptyMoveSlots();
  engine.start();
  return eng::runWindow(engine, eng::WindowOptions{});
}
