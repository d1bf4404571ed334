// Length of service for the choice between the two terms signed with the
// TRCT: the ratification term goes with a contract of more than one year of
// service, the settlement term with a shorter one.
//
// Service runs from the day of admission to the last day of the contract,
// both counted, and an indemnified notice projects that last day by its days
// (labour case law: the end of the contract is the end of the notice, even
// when the notice is paid instead of worked; the notice runs from the day
// after the last day worked). A year of service is complete on the eve of
// the admission's anniversary — admitted on 10/03/2023, the first year ends
// on 09/03/2024, as the first vacation acquisition period does — so a
// contract has more than one year when its projected last day is on or after
// the anniversary. An admission on 29 February has its anniversary on
// 1 March of a common year.
#pragma once

#include <cstdint>

#include "host/sysutils.h"

namespace trct {

// The day after the first year of service of a contract admitted on `admission`.
TDateTime FirstAnniversary(TDateTime admission);

// Whether a contract admitted on `admission`, whose last day is `lastDay`,
// with `indemnifiedNoticeDays` of notice paid, has more than one year of
// service.
bool MoreThanOneYearOfService(TDateTime admission, TDateTime lastDay, int64_t indemnifiedNoticeDays);

}  // namespace trct
