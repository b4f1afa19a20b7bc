// The kinds of prompt the prompt queue shows. The numbers are the types the
// queue has always been given (0 to 14 general, 10000 and up in the player)
// and are what a PromptEntity stores; a caller names the kind.
#pragma once

enum class KesPromptType : unsigned {
  Waiting = 0,                  // the whole-screen spinner, until hidden
  WaitingSmall = 1,             // a small spinner
  NoNetwork = 2,                // "网络不可用，请检查后重试"
  ConnectionFailed = 3,         // "无法获取数据，请稍后再试"
  WifiConnected = 4,
  Cellular = 5,                 // "正在使用3G网络，可能产生较大流量"
  TaskAdded = 6,
  TaskAddingFailed = 7,
  NoDiskRoom = 8,               // its extra value: the missing space in whole MB
  ImageSaved = 9,
  ImageNotSaved = 10,
  NewestVersion = 11,           // "当前已经是最新版本"
  LastPage = 12,
  WrongContact = 13,
  NoDescription = 14,
  Buffering = 10000,            // the player's kinds, kept while it asks for quiet
  Loading = 10001,
  LocatingHistoryPoint = 10002,
  NextEpisode = 10003,          // its extra value: the next episode's name
  WaitForBuffering = 10004,
};

// The stored number of a kind.
constexpr unsigned promptNumber(KesPromptType type) { return static_cast<unsigned>(type); }
