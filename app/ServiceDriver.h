#pragma once

class Driver;
class GameHost;

// The driver's view of the outside services:
//   {"cmd":"events"}  analytics, attribution and ad events recorded since the last call:
//                     "events":[{"source":…,"name":…,"params":{…}},…] and "userProperties"
//   {"cmd":"ads","mode":"fill"|"nofill"|"flaky"|"offline"|"online"}  steers the local ad
//                     network (offline also makes reachability report not reachable);
//                     "close":true presses the shown ad's close button, "click":true taps it;
//                     answers "ads" with the network's state
// and the "adShowing" field of `state` (the full-screen ad on screen, or null). Needs the
// local services installed (LocalServices::Install).
void AddServiceCommands(Driver& driver, GameHost& host);
