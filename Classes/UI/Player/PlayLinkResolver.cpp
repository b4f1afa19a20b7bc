/*
 * Gets a play address for one task at a time. resolve keeps the task and its callback, then
 * finishes at once, posts a failure, or asks a KspDistribute whose reply enters
 * ReloadDataWithType. A filled done_ marks an open resolution; finish and cancel both empty it, so
 * a late reply finds nobody to answer.
 */
#include "Classes/UI/Player/PlayLinkResolver.h"

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Common/KesAlertView.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/KspDistribute.h"
#include "Classes/UI/Player/KspEntity.h"
#include "Classes/UI/Player/PlayerUtil.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpRequest.h"

namespace {
constexpr unsigned kPlayFailedAlert = 1;
}  // namespace

PlayLinkResolver::~PlayLinkResolver() { cancel(); }

bool PlayLinkResolver::needsLink(const MediaPageTaskBaseInfoEntity& task) {
  return task.purl.empty() && task.mpurl.empty() && !PlayerUtil::isMediaDownLoadCompleted(task.hashid);
}

void PlayLinkResolver::resolve(std::shared_ptr<MediaPageTaskBaseInfoEntity> task, Done done) {
  cancel();
  task_ = std::move(task);
  done_ = std::move(done);
  // Both cases answer inside this call: a null task with false, a task that needs no link with
  // true.
  if (!task_ || !needsLink(*task_)) {
    finish(task_ != nullptr);
    return;
  }
  if (task_->ksp.empty() || !CurrentNetType::netWorkAccessable()) {
    // Told on a later turn, as an answer from the service would be.
    std::weak_ptr<PlayLinkResolver> weak = weak_from_this();
    kes::RunLoop::main().post([weak] {
      // done_ is empty if the resolution was cancelled before this turn came.
      if (auto self = weak.lock(); self && self->done_) self->finish(false);
    });
    return;
  }
  kes::Log::line("PlayLink: asking " + task_->ksp);
  distribute_ = std::make_shared<KspDistribute>();
  distribute_->reloadDelegate = std::static_pointer_cast<UIReloadDataDelegate>(shared_from_this());
  distribute_->loadKspData(task_->ksp);
}

void PlayLinkResolver::cancel() {
  // Callback and task go first, so a reply set off by the cancelling below is ignored.
  done_ = nullptr;
  task_.reset();
  if (!distribute_) return;
  distribute_->reloadDelegate.reset();
  distribute_->cancelAllRequest();
  distribute_.reset();
}

void PlayLinkResolver::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity || entity->dataType != KspDistribute::kRequestType || !done_ || !task_) return;
  std::optional<std::string> address;
  if (entity->returnType == 0 && distribute_ && distribute_->kspEntity) address = distribute_->kspEntity->firstUrl();
  // The link's answer is outside input: only a web address goes on to the player.
  if (!address || !kes::HttpRequest::isWebAddress(*address)) {
    kes::Log::line("PlayLink: no address from " + task_->ksp);
    finish(false);
    return;
  }
  // Written into the caller's own task object, which is how the address reaches whoever plays it.
  task_->purl = *address;
  finish(true);
}

void PlayLinkResolver::finish(bool playable) {
  // The callback is moved out and the state cleared before it is called, so it may start a new
  // resolve or release the resolver.
  auto done = std::move(done_);
  done_ = nullptr;
  task_.reset();
  // The distributor may be the caller of this answer: it goes with the next
  // resolution or the resolver, not here.
  if (distribute_) distribute_->reloadDelegate.reset();
  if (done) done(playable);
}

void PlayLinkResolver::tellFailure() {
  if (!CurrentNetType::netWorkAccessable()) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
    return;
  }
  if (auto alert = KesAlertView::initWithType(kPlayFailedAlert, {})) alert->show();
}
