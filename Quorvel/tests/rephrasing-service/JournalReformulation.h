#pragma once

// The rephrasing clients' category of a test's journal ("Reformulation").

#include "Quorvel/tests/soutien/JournalCategorie.h"

class JournalReformulation : public JournalCategorie {
public:
    JournalReformulation() : JournalCategorie(QStringLiteral("Reformulation")) {}
};
