// The ad delivery of one title (request type 20): its units in server order.
// The unit list is kept only when its first element is a dictionary (or a
// unit); other elements are dropped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"
#include "Classes/UI/Player/ADPublishUnitEntity.h"

class ADPublishEntity : public EntityBase {
 public:
  std::string adPlaceCode;
  std::vector<std::shared_ptr<ADPublishUnitEntity>> adPublishUnitList;

  void describe(PropertyVisitor& v) override;
  void setAdPublishUnitList(const Json& value);

  std::vector<std::shared_ptr<ADPublishUnitEntity>> units() const { return adPublishUnitList; }
  std::shared_ptr<ADPublishUnitEntity> unitAt(int index) const;   // nullptr outside the list
  std::string description() const;
};

// The delivery and the index of the unit being shown.
class ADPublishEntityWrapper {
 public:
  std::shared_ptr<ADPublishEntity> adPublishEntity;
  int usedAdIndex = 0;

  static std::shared_ptr<ADPublishEntityWrapper> wrapperWithPublishEntity(std::shared_ptr<ADPublishEntity> entity,
                                                                          int usedAdIndex) {
    auto wrapper = std::make_shared<ADPublishEntityWrapper>();
    wrapper->adPublishEntity = std::move(entity);
    wrapper->usedAdIndex = usedAdIndex;
    return wrapper;
  }
};
