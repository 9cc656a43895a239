#include "app/KeyDriver.h"

#include "app/Driver.h"
#include "platform/core/BackButton.h"

void AddKeyCommands(Driver& driver, GameHost&) {
  driver.AddCommand("key", [](const Driver::Json& r) {
    const std::string key = Driver::StringField(r, "key");
    if (key != "back") throw DriverError("\"key\" must be \"back\"");
    // As the window does for Esc: the press reaches whatever the game made of it.
    engine::BackButton::Press();
    return Driver::Json::object();
  });
}
