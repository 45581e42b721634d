// The catalogue's settings sets: the sets of the languages, the shared
// recommended values, the predefined sets, and the questions the settings window
// asks about them (would the button change anything, which sets are in force),
// answered on working copies so that the catalogue itself never changes.

#include <map>
#include <vector>

#include "libparlance/catalogue/ReglagesLing.h"

namespace {

// The character the shared recommended values give the thin space: U+2009.
constexpr int kEspaceFineConseillee = 0x2009;

// The catalogue's settings and every language object's, position by position.
bool MemesValeurs(ReglagesLing const &a, ReglagesLing const &b)
{
    // The qualified call compares the catalogue's own settings through the base class; the
    // language objects are compared separately below.
    if (!a.Reglages::Egal(b))
        return false;
    std::vector<ReglagesMonolingues *> const objetsA = a.DonneReglagesMonolingues();
    std::vector<ReglagesMonolingues *> const objetsB = b.DonneReglagesMonolingues();
    // Needed before the loop, which uses the same index in both vectors.
    if (objetsA.size() != objetsB.size())
        return false;
    for (std::size_t i = 0; i < objetsA.size(); ++i)
        if (!objetsA[i]->Egal(*objetsB[i]))
            return false;
    return true;
}

// Finds the copy's counterpart of a node. Null stays null, and a node that is not in the map also
// gives null, which the caller then treats as no node given.
Reglage *Traduis(std::map<Reglage *, Reglage *> const &correspondance, Reglage *noeud)
{
    if (noeud == nullptr)
        return nullptr;
    auto const it = correspondance.find(noeud);
    return it == correspondance.end() ? nullptr : it->second;
}

} // namespace

// The set is assigned, not extended, so if several objects serve the language the last one's set
// is returned. With no object, or a kind outside the four cases, the result is empty.
jeux_de_reglages::JeuDeReglages ReglagesLing::DonneJeuDeReglages(eReglagesPredefinis genre, eLangue langue)
{
    jeux_de_reglages::JeuDeReglages jeu;
    for (ReglagesMonolingues *objet : ObjetsDeLaLangue(langue)) {
        switch (genre) {
        case kUsageInformel: jeu = objet->DonneJeuUsageInformel(*this); break;
        case kUsageSoigne: jeu = objet->DonneJeuUsageSoigne(*this); break;
        case kSensibiliteMaximale: jeu = objet->DonneJeuSensibiliteMaximale(*this); break;
        case kSensibiliteMinimale: jeu = objet->DonneJeuSensibiliteMinimale(*this); break;
        default: return jeu;
        }
    }
    return jeu;
}

jeux_de_reglages::EnsembleJeuxDeReglages ReglagesLing::DonneJeuDeReglagesConseilles(Reglage const *noeud) const
{
    // One pair: the panel "Espaces" and its thin space.
    Reglage *espaces = PanneauTypoEspaces();
    jeux_de_reglages::EnsembleJeuxDeReglages ensemble;
    // A null node means no restriction. Otherwise the node must be a direct child of the spaces
    // panel, or the result is empty.
    if (noeud != nullptr && noeud->DonneParent() != espaces)
        return ensemble;
    // A panel without an identifier gets 0 and its value is still returned.
    IdPanneauReglages const id = DonneIdPanneau(espaces).value_or(static_cast<IdPanneauReglages>(0));
    ensemble.emplace_back(id, jeux_de_reglages::JeuDeReglages{
                                  jeux_de_reglages::ElementJeuDeReglages(Entree(kAssocRepete, 1),
                                                                         kEspaceFineConseillee)});
    return ensemble;
}

void ReglagesLing::ReglagesConseillesRepetes(Reglage *parent, Reglage *panneau)
{
    // A null parent means the whole catalogue. With a parent, a panel directly under the spaces
    // panel must be named too, or nothing is applied.
    if (parent != nullptr && (panneau == nullptr || panneau->DonneParent() != PanneauTypoEspaces()))
        return;
    jeux_de_reglages::AppliqueEnsembleJeuDeReglages(DonneJeuDeReglagesConseilles(static_cast<Reglage const *>(panneau)));
}

// Two nulls apply everything, shared values and languages alike. A parent without a panel changes
// nothing, as both halves then return early.
void ReglagesLing::ReglagesConseilles(Reglage *parent, Reglage *panneau)
{
    ReglagesConseillesRepetes(parent, panneau);
    if (parent != nullptr && panneau == nullptr)
        return;
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->ReglagesConseilles(*this, panneau);
}

void ReglagesLing::ReglagesConseilles(IdPanneauReglages id, eLangue langue)
{
    eTypePrefsLing const type = DonnePanneau(id);
    // A type of 0 means that the identifier matches no panel type.
    if (static_cast<int>(type) == 0)
        return;
    for (ReglagesMonolingues *objet : ObjetsDeLaLangue(langue))
        if (Reglage *panneau = objet->DonnePanneau(type))
            ReglagesConseilles(panneau->DonneParent(), panneau);
}

void ReglagesLing::ReglagesConseilles(eLangue langue, bool partagesAussi)
{
    // The shared values concern the whole catalogue, so the caller chooses whether a request for
    // one language may change them.
    if (partagesAussi)
        ReglagesConseillesRepetes(nullptr, nullptr);
    for (ReglagesMonolingues *objet : ObjetsDeLaLangue(langue))
        objet->ReglagesConseilles(*this, nullptr);
}

// The four sets other than the recommended one are applied by the language objects alone; a value
// outside the enumeration changes nothing.
void ReglagesLing::ReglagesPredefinis(eReglagesPredefinis genre)
{
    switch (genre) {
    case kReglagesConseilles: ReglagesConseilles(static_cast<Reglage *>(nullptr), static_cast<Reglage *>(nullptr)); break;
    case kUsageInformel: UsageInformel(); break;
    case kUsageSoigne: UsageSoigne(); break;
    case kSensibiliteMaximale: SensibiliteMaximale(); break;
    case kSensibiliteMinimale: SensibiliteMinimale(); break;
    }
}

void ReglagesLing::UsageInformel()
{
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->UsageInformel(*this);
}

void ReglagesLing::UsageSoigne()
{
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->UsageSoigne(*this);
}

void ReglagesLing::SensibiliteMaximale()
{
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->SensibiliteMaximale(*this);
}

void ReglagesLing::SensibiliteMinimale()
{
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues())
        objet->SensibiliteMinimale(*this);
}

// Applies the recommended values to a copy and reports whether anything changed. The steps mirror
// ReglagesConseilles(parent, panneau), so a change to its conditions must be made here as well.
bool ReglagesLing::BoutonValeursConseilleesActif(Reglage *parent, Reglage *panneau) const
{
    std::map<Reglage *, Reglage *> correspondance;
    ReglagesLing copie(*this, correspondance);
    // The tests on panels compare addresses, so the copy must be given its own nodes: a panel of
    // the original would never have the copy's spaces panel as its parent.
    Reglage *const parentCopie = Traduis(correspondance, parent);
    Reglage *const panneauCopie = Traduis(correspondance, panneau);
    copie.ReglagesConseillesRepetes(parentCopie, panneauCopie);
    if (parentCopie == nullptr || panneauCopie != nullptr)
        for (ReglagesMonolingues *objet : copie.DonneReglagesMonolingues())
            objet->ReglagesConseilles(copie, panneauCopie);
    return !MemesValeurs(copie, *this);
}

// Returns one bit per set in force. The recommended and minimal sets are each tested on their own,
// so both bits can be set together; the other three are tried only when the minimal set does not
// match.
uint16_t ReglagesLing::TrouveItemsSelectionnes() const
{
    uint16_t masque = 0;
    {
        // The inner block frees this copy before the next one is made.
        ReglagesLing copie(*this);
        jeux_de_reglages::AppliqueEnsembleJeuDeReglages(
            copie.DonneJeuDeReglagesConseilles(static_cast<Reglage const *>(nullptr)));
        for (ReglagesMonolingues *objet : copie.DonneReglagesMonolingues())
            objet->ReglagesConseilles(copie, nullptr);
        if (MemesValeurs(copie, *this))
            masque |= kMasqueConseilles;
    }
    {
        ReglagesLing copie(*this);
        copie.SensibiliteMinimale();
        if (MemesValeurs(copie, *this))
            masque |= kMasqueSensibiliteMinimale;
    }
    // At most one of the other sets: the first that matches, in this order.
    constexpr uint16_t kExclusifs =
        kMasqueUsageInformel | kMasqueUsageSoigne | kMasqueSensibiliteMaximale | kMasqueSensibiliteMinimale;
    struct Essai {
        void (ReglagesLing::*applique)();
        uint16_t bit;
    };
    // The order decides: if the values match both informal and careful usage, only the informal
    // bit is set.
    for (Essai const essai : {Essai{&ReglagesLing::UsageInformel, kMasqueUsageInformel},
                              Essai{&ReglagesLing::UsageSoigne, kMasqueUsageSoigne},
                              Essai{&ReglagesLing::SensibiliteMaximale, kMasqueSensibiliteMaximale}}) {
        // Also stops before the first trial when the minimal set has matched, which saves up to
        // three copies.
        if ((masque & kExclusifs) != 0)
            break;
        // A fresh copy for each trial, since the values left by one set would distort the test of
        // the next.
        ReglagesLing copie(*this);
        (copie.*essai.applique)();
        if (MemesValeurs(copie, *this))
            masque |= essai.bit;
    }
    return masque;
}
