// The one step every road to the player takes before it plays a task: a task
// that carries no play address of its own (neither purl nor mpurl) and is not
// downloaded has its ksp link resolved first, and the first address the link
// answers becomes the task's purl. The chooser, the detail page's watch
// button, the history page and the series manager's moves all come through
// here, so nothing hands the player an empty address.
//
// A resolver serves one resolution at a time; a new resolve() or cancel()
// drops the one in flight, whose answer is then never delivered. The answer
// comes on a later turn of the main loop (at once when nothing needed
// resolving). Make it with std::make_shared; main thread only.
#pragma once

#include <functional>
#include <memory>

#include "Classes/DataCenter/UIReloadDataDelegate.h"

class KspDistribute;
class MediaPageTaskBaseInfoEntity;

class PlayLinkResolver : public UIReloadDataDelegate, public std::enable_shared_from_this<PlayLinkResolver> {
 public:
  // true: the task now has an address to play.
  using Done = std::function<void(bool playable)>;

  ~PlayLinkResolver() override;

  // Whether the task's link must be asked before it can play remotely.
  static bool needsLink(const MediaPageTaskBaseInfoEntity& task);

  void resolve(std::shared_ptr<MediaPageTaskBaseInfoEntity> task, Done done);
  void cancel();
  bool isResolving() const { return static_cast<bool>(done_); }

  // What the user is told when a link fails outside the player: prompt 2
  // without a network, else the play-failed alert.
  static void tellFailure();

  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;

 private:
  void finish(bool playable);

  std::shared_ptr<KspDistribute> distribute_;
  std::shared_ptr<MediaPageTaskBaseInfoEntity> task_;
  Done done_;
};
