// The distributor of the detail page: the title's detail (request type 5),
// a page of stills (7), a page of comments (6) and a task's download
// information (8). It keeps the last good result of each; a failed or
// cancelled request leaves the kept result as it was, and a reply of an
// unexpected class clears it. A newer request of a type cancels the older.
//
// The load operations answer false, and send nothing, for a missing id or a
// page below 0 or a page size of 0 or less.
// Main thread only. Make it with std::make_shared.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"

class CommentEntity;
class EntityBase;
class MediaPageEntity;
class MediaPageTaskBaseInfoEntity;
class StagePhotoEntity;

class MeidaPageDistribute : public DistributeBase {
 public:
  static constexpr uint32_t kMediaInfoType = 5;
  static constexpr uint32_t kCommentsType = 6;
  static constexpr uint32_t kStagePhotosType = 7;
  static constexpr uint32_t kDownloadInfoType = 8;

  std::shared_ptr<MediaPageEntity> mediaInfo;
  std::shared_ptr<StagePhotoEntity> statgePhotoEntity;
  std::shared_ptr<CommentEntity> commentEntity;
  std::shared_ptr<EntityBase> downloadInfo;                  // a DownloadInfoEntity
  std::shared_ptr<MediaPageTaskBaseInfoEntity> taskInfo;     // the task downloadInfo belongs to

  ~MeidaPageDistribute() override;

  // With useCache the reply cache only, else a fresh cached reply or the network.
  bool loadMediaInfoByMediaId(const std::string& mediaId, bool useCache);
  bool loadStagePhotosMeida(const std::string& mediaId, int page, int pageSize, bool useCache);
  bool loadCommentsMeida(const std::string& mediaId, int page, int pageSize, bool useCacheL);
  // Sent to the task's durl; an empty durl hides the wait prompt and shows
  // "下载任务添加失败！" instead.
  bool requestDownloadInfo(const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task);

  void RequestFinish(const ResponseEntity& response) override;

  // Source type of a load: 1 the reply cache only, 2 a fresh cache else the network.
  static int sourceTypeFor(bool useCache) { return useCache ? 1 : 2; }
  static bool isPageRequestValid(const std::string& mediaId, int page, int pageSize);

 protected:
  void requestSuccessOperation(const ResponseEntity& response) override;

 private:
  bool send(const std::shared_ptr<BaseRequestEntity>& request);
};
