#pragma once

// The account's category of a test's journal ("[Compte brenmar]" onwards).

#include "Quorvel/tests/soutien/JournalCategorie.h"

class JournalCompte : public JournalCategorie {
public:
    JournalCompte() : JournalCategorie(QStringLiteral("Compte brenmar")) {}
};
