/*
 * Decides where a chosen word is written and tracks which dictionaries window depends on which
 * corrector window. Two function-local statics hold what the windows share: the functions lent by
 * the corrector side and the map from window to corrector. For a corrector target,
 * EstSansRemplacement looks the corrector up again at each call, and Remplace goes through it
 * first, so a target that has gone is dropped before anything is written. The map never holds a
 * null corrector, and a window leaves it on destruction.
 */
#include "Quorvel/dictionaries/FenBibliothequeCommun.h"

#include <map>

#include <QCoreApplication>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/InterfacesTexteur.h"

namespace {

FenBibliothequeCommun::AccesCorrecteurs &Acces()
{
    static FenBibliothequeCommun::AccesCorrecteurs acces;
    return acces;
}

// Which corrector window each dictionaries window writes into.
std::map<FenBibliothequeCommun *, void const *> &Associations()
{
    static std::map<FenBibliothequeCommun *, void const *> associations;
    return associations;
}

} // namespace

void FenBibliothequeCommun::MetsAccesCorrecteurs(AccesCorrecteurs acces) { Acces() = std::move(acces); }

void FenBibliothequeCommun::CorrecteurFerme(void const *correcteur)
{
    // Entries are removed first and the windows told afterwards, because CorrecteurRetire is
    // virtual and itself erases from the map, which could invalidate the iterator of a running
    // loop.
    std::vector<FenBibliothequeCommun *> touchees;
    for (auto it = Associations().begin(); it != Associations().end();) {
        if (it->second == correcteur) {
            touchees.push_back(it->first);
            it = Associations().erase(it);
        } else {
            ++it;
        }
    }
    for (FenBibliothequeCommun *f : touchees)
        f->CorrecteurRetire();
}

FenBibliothequeCommun::~FenBibliothequeCommun() { Associations().erase(this); }

void FenBibliothequeCommun::Associe(void const *correcteur)
{
    if (correcteur)
        Associations()[this] = correcteur;
    else
        Associations().erase(this);
}

void FenBibliothequeCommun::AssocieAuCorrecteurDe(AgentTexteur const *agent)
{
    Associe(agent && Acces().donneCorrecteur ? Acces().donneCorrecteur(agent) : nullptr);
}

void FenBibliothequeCommun::MetsCodeAppelant(int code)
{
    // No association is made here; for a corrector target it follows at the next
    // EstSansRemplacement.
    codeAppelant = code;
    if (code == 4)
        cible = kRemplacementCorrecteur;
    else if (code == 0)
        cible = kRemplacementTexte;
}

UniChaine FenBibliothequeCommun::DonneInfobulleRemplacement(UniChaine const &texte) const
{
    //: {1} : chaine qu'on va mettre dans le texte. Pour le tooltip sur le bouton Remplacer.
    QString const correcteur = QCoreApplication::translate("Quorvel", "Remplacer dans le correcteur par « {1} »");
    //: {1} : chaine qu'on va mettre dans le texte. Pour le tooltip sur le bouton Remplacer.
    QString const texteLie = QCoreApplication::translate("Quorvel", "Remplacer dans le texte par « {1} »");
    // With no target at all, the wording for the text is used.
    QString modele = cible == kRemplacementCorrecteur ? correcteur : texteLie;
    return UniChaine(modele.replace(QStringLiteral("{1}"), QString(texte)));
}

bool FenBibliothequeCommun::EstSansRemplacement(AgentTexteur const *agent)
{
    if (cible == kRemplacementCorrecteur) {
        // The lookup also refreshes the association. Once the target falls to none it stays so
        // until MetsCodeAppelant is given 4 or 0, even if a corrector opens later.
        void const *const correcteur = agent && Acces().donneCorrecteur ? Acces().donneCorrecteur(agent) : nullptr;
        Associe(correcteur);
        if (!correcteur)
            cible = kSansRemplacement;
    }
    return cible == kSansRemplacement;
}

void FenBibliothequeCommun::Remplace(AgentTexteur *agent, UniChaine const &texte)
{
    if (EstSansRemplacement(agent))
        return;
    if (cible == kRemplacementCorrecteur) {
        // No test of agent or donneCorrecteur is needed here: EstSansRemplacement has just
        // returned false, which for this target requires both.
        void const *const correcteur = Acces().donneCorrecteur(agent);
        if (correcteur && Acces().remplaceSelection)
            Acces().remplaceSelection(correcteur, texte);
    } else if (cible == kRemplacementTexte && agent) {
        // A text that has its corrector window open takes the word there: the
        // window writes it into its document, whatever agent holds it (a
        // document of the corrector itself answers no replacement of its own).
        void const *const correcteur = Acces().donneCorrecteur ? Acces().donneCorrecteur(agent) : nullptr;
        if (correcteur && Acces().remplaceSelection)
            Acces().remplaceSelection(correcteur, texte);
        else if (agent->DonneAgent())
            agent->DonneAgent()->RemplaceEtReselectionne(texte);
    }
}

void FenBibliothequeCommun::CorrecteurRetire()
{
    // A window associated through AssocieAuCorrecteurDe may have another target, which this leaves
    // in place.
    if (cible != kRemplacementCorrecteur)
        return;
    cible = kSansRemplacement;
    Associations().erase(this);
    RafraichisBoutonRemplacement();
}

void FenBibliothequeCommun::AnnuleRemplacement()
{
    // Unlike CorrecteurRetire, this clears whatever target is set.
    cible = kSansRemplacement;
    Associations().erase(this);
    RafraichisBoutonRemplacement();
}
