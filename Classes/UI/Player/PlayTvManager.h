// Plays the episodes of a series (tv, variety, cartoon) from the chosen one
// on: the next one follows when an episode ends; previous and next move the
// index and play the last one asked for 0.1 s after the last press.
#pragma once

#include "Classes/UI/Player/PlayManagerBase.h"
#include "Platform/Foundation/Timer.h"

class PlayTvManager : public PlayManagerBase {
 public:
  static constexpr double kChangeDelay = 0.1;

  ~PlayTvManager() override;

  int index = 0;
  bool isFirstMovie = false;
  std::shared_ptr<kes::Timer> tvChangeTimer;

  bool startPlayMediaData(std::shared_ptr<MediaPageEntity> media,
                          std::shared_ptr<MediaPageTaskBaseInfoEntity> curTaskData) override;
  void playAdvt() override;
  void playMovie() override;
  void playComplete() override;
  void playFinish() override;
  void preBtnPress() override;
  void nextBtnPress() override;
  void changeTV();
  void setBtnsState();

 private:
  int lastIndex() const;
  std::shared_ptr<MediaPageTaskBaseInfoEntity> taskAtIndex() const;
  void wrapTaskAtIndex();
  void startChangeTimer();
  void stopChangeTimer();
};
