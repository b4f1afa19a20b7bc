// The network state a test wants, set in both places that keep it: the
// reachability probe and the client's own record of the net type. Header
// only, like ClientFixture.h: the tests that use it link the application classes.
#pragma once

#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Net/Reachability.h"

namespace kes::test {

// The probe is forced first, so the polling thread agrees with the state we set.
inline void setNetworkReachable(bool reachable) {
  int status = reachable ? kes::Reachability::ReachableViaOther : kes::Reachability::NotReachable;
  kes::Reachability::setForcedStatus(status);
  CurrentNetType::sharedInstance().setNetStatus(static_cast<unsigned>(status));
}

}  // namespace kes::test
