#pragma once

// Every object template the game creates by name (the single-instance overlays among them).
void RegisterGameTemplates();
