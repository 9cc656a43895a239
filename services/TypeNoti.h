#pragma once

// The kinds of reminder texts of the notification data.
enum class TypeNoti { None = 0, Spin = 1, Open_App = 2 };
