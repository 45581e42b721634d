#include "Quorvel/detections/GestionnaireMarqueurs.h"

#include <algorithm>
#include <optional>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libparlance/corrector/Phrase.h"
#include "libparlance/results/RegroupementIncremental.h"

using correcteur::incremental::IterateurPhrases;

void Marqueur::DonneCouleur(uint8_t &rouge, uint8_t &vert, uint8_t &bleu) const
{
    struct Rvb {
        uint8_t r, v, b;
    };
    static constexpr Rvb kCouleurs[] = {{201, 242, 206}, {191, 229, 255}, {191, 229, 255}, {214, 214, 214},
                                        {172, 209, 245}, {255, 192, 189}, {224, 224, 224}};
    auto const index = static_cast<int32_t>(type);
    Rvb const c = index >= 0 && index < 7 ? kCouleurs[index] : Rvb{0, 0, 0};
    rouge = c.r;
    vert = c.v;
    bleu = c.b;
}

int Marqueur::DonnePositionX() const
{
    return type == eTypeMarqueur::Dialogue || EstReformulation() ? 11 : 5;
}

bool Marqueur::EstReformulation() const
{
    return type == eTypeMarqueur::PassageReformulay || type == eTypeMarqueur::ReformulationEchouay ||
           type == eTypeMarqueur::ReformulationVide;
}

bool Marqueur::EstInvalide(Jeton const &debut, Jeton const &fin)
{
    IterateurPhrases const &a = debut.DonneIterateurPhrases();
    IterateurPhrases const &b = fin.DonneIterateurPhrases();
    if (a.DonneConteneurTexte() == nullptr || b.DonneConteneurTexte() == nullptr)
        return true;
    if (a == a.DonneConteneurTexte()->FinTexte() || b == b.DonneConteneurTexte()->FinTexte())
        return true;
    return b < a || fin < debut;
}

GestionnaireMarqueurs::GestionnaireMarqueurs(CtrlCorrecteur &ctrl) : ctrlCorrecteur(ctrl) {}

void GestionnaireMarqueurs::AbonneRegroupement(eTypeMarqueur type, RegroupementIncremental &regroupement)
{
    regroupement.callbackNouveauGroupe = DonneCallbackNouveauGroupe(type);
    regroupement.callbackDetruireGroupe = DonneCallbackDetruireGroupe(type);
}

std::function<void(GestionnaireMarqueurs::Intervalle const &)>
GestionnaireMarqueurs::DonneCallbackNouveauGroupe(eTypeMarqueur type)
{
    return [this, type](Intervalle const &bornes) { CreeMarqueur(type, bornes); };
}

std::function<void(GestionnaireMarqueurs::Intervalle const &)>
GestionnaireMarqueurs::DonneCallbackDetruireGroupe(eTypeMarqueur type)
{
    return [this, type](Intervalle const &bornes) {
        RetireMarqueur(bornes, [type](eTypeMarqueur autre) { return autre == type; });
    };
}

void GestionnaireMarqueurs::CreeMarqueur(eTypeMarqueur type, Intervalle const &bornes)
{
    if (Marqueur::EstInvalide(bornes.first, bornes.second))
        return;
    auto marqueur = std::make_shared<Marqueur>(type);
    marqueur->MetsBornes(bornes);
    couvertures.push_back({bornes.first, bornes.second, std::move(marqueur)});
}

std::shared_ptr<Marqueur> GestionnaireMarqueurs::RetireMarqueur(Intervalle const &bornes,
                                                                std::function<bool(eTypeMarqueur)> const &test)
{
    if (Marqueur::EstInvalide(bornes.first, bornes.second))
        return nullptr;
    // The first marker in text order over the run whose kind passes.
    std::shared_ptr<Marqueur> trouve;
    Jeton debutTrouve;
    for (Couverture const &c : couvertures) {
        bool const chevauche = !(c.fin < bornes.first) && !(bornes.second < c.debut);
        if (!chevauche || !test(c.marqueur->DonneType()))
            continue;
        if (trouve == nullptr || c.debut < debutTrouve) {
            trouve = c.marqueur;
            debutTrouve = c.debut;
        }
    }
    if (trouve == nullptr)
        return nullptr;
    ctrlCorrecteur.DeselectionneMarqueur(trouve.get());
    Retranche(bornes.first, bornes.second, [&trouve](Couverture const &c) { return c.marqueur == trouve; });
    return trouve;
}

void GestionnaireMarqueurs::OubliePhrase(IterateurPhrases const &phrase)
{
    if (!phrase.EstValide() || phrase.DonnePhrase() == nullptr)
        return;
    std::optional<int32_t> const nbJetons = phrase.DonnePhrase()->NbJetonsOpt();
    if (!nbJetons || *nbJetons <= 0)
        return;
    Retranche(Jeton(phrase, 0), Jeton(phrase, *nbJetons - 1), [](Couverture const &) { return true; });
}

void GestionnaireMarqueurs::Vide() { couvertures.clear(); }

std::vector<std::shared_ptr<Marqueur>> GestionnaireMarqueurs::DonneMarqueurs() const
{
    std::vector<Couverture const *> ordre;
    ordre.reserve(couvertures.size());
    for (Couverture const &c : couvertures)
        ordre.push_back(&c);
    std::stable_sort(ordre.begin(), ordre.end(), [](Couverture const *a, Couverture const *b) { return a->debut < b->debut; });
    std::vector<std::shared_ptr<Marqueur>> marqueurs;
    for (Couverture const *c : ordre)
        if (std::find(marqueurs.begin(), marqueurs.end(), c->marqueur) == marqueurs.end())
            marqueurs.push_back(c->marqueur);
    return marqueurs;
}

void GestionnaireMarqueurs::Retranche(Jeton const &debut, Jeton const &fin,
                                      std::function<bool(Couverture const &)> const &test)
{
    std::vector<Couverture> restes;
    restes.reserve(couvertures.size());
    for (Couverture &c : couvertures) {
        bool const chevauche = !(c.fin < debut) && !(fin < c.debut);
        if (!chevauche || !test(c)) {
            restes.push_back(std::move(c));
            continue;
        }
        // What lies before and after the run stays covered.
        if (c.debut < debut) {
            Jeton avant = debut;
            --avant;
            restes.push_back({c.debut, avant, c.marqueur});
        }
        if (fin < c.fin) {
            Jeton apres = fin;
            ++apres;
            restes.push_back({apres, c.fin, c.marqueur});
        }
    }
    couvertures = std::move(restes);
}
