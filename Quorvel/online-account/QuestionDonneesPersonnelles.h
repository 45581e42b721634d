#pragma once

// Whether more than one personal dictionary or more than one rule list may be
// synchronised: the account panel then asks whether to synchronise what the
// user already has. The personal dictionaries' side installs its test; until
// it does the answer is false and no question is asked. GUI thread.

#include <functional>

void MetsTestPlusieursDocumentsSynchronisables(std::function<bool()> test);
bool DemandePlusieursDocumentsSynchronisables();
