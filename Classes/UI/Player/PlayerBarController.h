// The player's control bar (1024 x 98 at the bottom of the player view): play
// and pause, previous and next, the position and total time texts, the
// progress slider and the volume control. The player view connects the
// controls to its handlers and sets the bar states. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/Player/MediaVolumeController.h"
#include "Classes/UI/Player/PlayProgressBar.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ViewController.h"

// uiPlayState of the player view.
enum PlayerBarState : int { PlayerBarStopped = 0, PlayerBarLoading = 1, PlayerBarPlaying = 2, PlayerBarPaused = 3 };

class PlayerBarController : public kes::ViewController {
 public:
  std::shared_ptr<kes::Label> timeLabel;
  std::shared_ptr<kes::Label> timeTotal;
  std::shared_ptr<kes::Button> playPauseButton;
  std::shared_ptr<kes::Button> playButton;
  std::shared_ptr<kes::Button> previousButton;
  std::shared_ptr<kes::Button> nextButton;
  std::shared_ptr<MediaVolumeController> mediaVolumeCtrl;
  std::shared_ptr<PlayProgressBar> playProgressBar;

  void loadView() override;
  void viewDidLoad() override;

  void setTotalPlayTime(float seconds);
  void setCurrentPlayTime(float seconds);
  void setBuffer(float seconds);
  void setDurationRange(float seconds);
  void showTimeLabel(bool show);
  // Applies a bar state's row (values outside 0 to 3 change nothing).
  void applyPlayState(int state);

  // "%02d:%02d:%02d" of whole seconds; NaN and negative times are 0.
  static std::string clockText(double seconds);
};
