// First-run personalisation: the shared question on the mother tongue, the
// language modules' own questions, and what completing them sets.

#include <map>
#include <optional>
#include <vector>

#include "libparlance/catalogue/ReglagesLing.h"

namespace {

// The question panel and its setting (without key: never stored).
constexpr unsigned int kPanneauQuestion = 0;
constexpr unsigned int kQuestionLangueMaternelle = 1;
constexpr int kReponseAnglais = 4;

} // namespace

// Appends to the caller's list: first the shared question, as long as the mother tongue has not
// been initialised, then the questions of the first object of the language, if there is one.
void ReglagesLing::DonneReglagesPersonnalisation(eLangue langue, std::vector<Reglage *> &questions)
{
    if (!ReglageLangueMaternelleInitialisay()->ValeurBooleen()) {
        questions.push_back(Entree(kAssocPersonnalisation, kPanneauQuestion));
        DLocale const systeme = DLocale::LocaleInterfaceSelonLocaleSysteme();
        // Both language and country must match: a British English system gets the question without
        // a preset answer.
        if (systeme.Langue() == eLangue::Anglais && systeme.Pays() == DLocale::kEtatsUnis) {
            Reglage *question = Entree(kAssocPersonnalisation, kQuestionLangueMaternelle);
            question->MetsValeur(kReponseAnglais);
            question->MetsForceSelectionAffichageInitial(true);
        }
    }
    if (ReglagesMonolingues *objet = DonneReglagesMonolingues(langue))
        objet->DonneReglagesPersonnalisation(questions);
}

void ReglagesLing::DonneAssociationReglagesPersonnalisation(std::optional<eLangue> langue,
                                                            std::map<Reglage *, Reglage *> &association)
{
    // An existing entry for the question is kept, since try_emplace does not overwrite.
    association.try_emplace(Entree(kAssocPersonnalisation, kQuestionLangueMaternelle), ReglageLangueMaternelle());
    if (!langue.has_value()) {
        for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
            objet->DonneAssociationReglagesPersonnalisation(association);
    } else if (ReglagesMonolingues *objet = DonneReglagesMonolingues(*langue)) {
        objet->DonneAssociationReglagesPersonnalisation(association);
    }
}

// Copies the shared answer into the real mother-tongue setting once, guarded by the initialised
// flag, then completes the language's own part. A later call for another language skips the shared
// part and leaves the mother tongue alone.
void ReglagesLing::PersonnalisationCompletee(eLangue langue)
{
    Reglage *initialisay = ReglageLangueMaternelleInitialisay();
    if (!initialisay->ValeurBooleen()) {
        ReglageLangueMaternelle()->MetsValeur(
            Entree(kAssocPersonnalisation, kQuestionLangueMaternelle)->ValeurEntier());
        initialisay->MetsValeur(true);
        ReglagesConseillesRepetes(nullptr, nullptr);
    }
    // Objects that no longer need the questions are skipped, so their recommended values are not
    // applied again over the current settings.
    for (ReglagesMonolingues *objet : ObjetsDeLaLangue(langue))
        if (objet->DoitAfficherPersonnalisation()) {
            objet->PersonnalisationCompletee();
            objet->ReglagesConseilles(*this, nullptr);
        }
}

void ReglagesLing::MetsPersonnalisationSelonFichierConfigurationReseau(unsigned int masqueLangueMaternelle,
                                                                       int deuxieme, int troisieme, int quatrieme)
{
    std::vector<ReglagesMonolingues *> const objets = DonneReglagesMonolingues();
    for (ReglagesMonolingues *objet : objets)
        objet->MetsPersonnalisationSelonFichierConfigurationReseau(static_cast<int>(masqueLangueMaternelle),
                                                                   deuxieme, troisieme, quatrieme);
    // A zero mask presets nothing, and an already initialised mother tongue is left as it is. The
    // value goes to the question, so the completion below must follow to carry it into the real
    // setting.
    if (!ReglageLangueMaternelleInitialisay()->ValeurBooleen() && masqueLangueMaternelle != 0)
        Entree(kAssocPersonnalisation, kQuestionLangueMaternelle)
            ->MetsValeur(static_cast<int>(masqueLangueMaternelle));
    // Each language completes its own questions; the mother tongue is taken on
    // the first completion. Without any language object the preset must still
    // reach the mother tongue, so the shared part completes once on its own.
    if (objets.empty()) {
        // With an empty list no object can match, so only the shared part of the completion runs.
        PersonnalisationCompletee(eLangue::Invalide);
        return;
    }
    for (ReglagesMonolingues *objet : objets)
        PersonnalisationCompletee(objet->DonneLangue());
}
