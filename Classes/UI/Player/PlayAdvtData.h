// The advert item a play manager hands to the player: the cached material,
// the delivery with the index of the shown unit, its kind (from the file
// name) and how long it is shown.
#pragma once

#include <memory>
#include <string>

class ADPublishEntityWrapper;
class AdMaterialPlayInfo;

enum PlayAdvtType : int { PlayAdvtUnknown = 0, PlayAdvtPicture = 1, PlayAdvtVideo = 2 };

class PlayAdvtData {
 public:
  std::shared_ptr<AdMaterialPlayInfo> material;
  std::shared_ptr<ADPublishEntityWrapper> adEntity;
  int advtType = PlayAdvtUnknown;
  double duration = 0.0;   // seconds

  static std::shared_ptr<PlayAdvtData> playAdvtDataWithMaterial(std::shared_ptr<AdMaterialPlayInfo> material,
                                                                std::shared_ptr<ADPublishEntityWrapper> adEntity,
                                                                double duration);
  // 2 for "mp4", 1 for "png", "jpg" or "gif" at the end of the path (exact case), else 0.
  static int advtTypeOfPath(const std::string& path);
};
