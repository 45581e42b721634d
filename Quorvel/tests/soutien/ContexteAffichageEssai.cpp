/*
 * Gives the settings panels two copies of the application's settings, an editable one made on
 * first request and an opening one taken on demand, plus a panel root the test can override.
 */
#include "Quorvel/tests/soutien/ContexteAffichageEssai.h"

#include "Quorvel/preferences/ReglagesQuorvel.h"

ContexteAffichageEssai::ContexteAffichageEssai() = default;

ContexteAffichageEssai::~ContexteAffichageEssai()
{
    delete reglagesOuverture;
}

ReglagesQuorvel *ContexteAffichageEssai::DonneReglagesModifiables()
{
    // Later calls answer the same copy, edits included; with no settings instance the answer is
    // null.
    if (reglagesModifiables == nullptr && ReglagesQuorvel::Instance() != nullptr)
        reglagesModifiables = new ReglagesQuorvel(*ReglagesQuorvel::Instance());
    return reglagesModifiables;
}

void ContexteAffichageEssai::ConnectePanneau(VuePanneauReglage *panneau)
{
    panneaux.push_back(panneau);
}

Reglage *ContexteAffichageEssai::DonnePanneauRacine()
{
    return panneauRacine != nullptr ? panneauRacine : ContexteDAffichage::DonnePanneauRacine();
}

void ContexteAffichageEssai::PrendsCopieOuverture()
{
    // Deleting first lets a test take the opening copy again.
    delete reglagesOuverture;
    reglagesOuverture = ReglagesQuorvel::Instance() == nullptr ? nullptr : new ReglagesQuorvel(*ReglagesQuorvel::Instance());
}
