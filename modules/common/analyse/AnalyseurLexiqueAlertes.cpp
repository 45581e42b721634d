// The user's alert rules at work in the analysis of a segment: the rules the
// segment's text triggers (their trigger texts and further triggers, searched
// once over the text by the personal context's rules) and the rules its words
// trigger (a dictionary word in any of its chosen inflections and variants),
// each raised as a personal alert over the tokens of its trigger.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <shared_mutex>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/VerrouAlertesPerso.h"
#include "libparlance/types/InfoFormeDico.h"
#include "modules/common/analyse/AnalyseurLexique.h"
#include "modules/common/analyse/ErrAlertePerso.h"
#include "modules/common/analyse/MotsSegment.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/lexique/Lexique.h"

namespace analyseur {

namespace {

// One rule found in the segment, over [debut, fin) of the sentence's text.
struct AlerteTrouvee {
    std::size_t debut = 0;
    std::size_t fin = 0;
    std::shared_ptr<AlertePerso> alerte;
    nbk::ChaineN correction;
};

// A dictionary word a piece of a word of the text may be: its identity and
// its inflection numbers.
struct Lecture {
    IdMot id;
    std::set<uint16_t> flexions;
    nbk::ChaineN forme; // as the dictionary writes it
};

// The inflection numbers of a reading's features (feature bit k is number k + 1).
std::set<uint16_t> FlexionsDeTraits(uint32_t traits)
{
    std::set<uint16_t> flexions;
    for (uint16_t k = 0; k < 32; ++k)
        if ((traits & (uint32_t{1} << k)) != 0)
            flexions.insert(static_cast<uint16_t>(k + 1));
    return flexions;
}

// The text proposed in place of the trigger: a word rule proposes its word,
// a text rule the text of the trigger found (a further trigger may have its
// own), a check nothing.
nbk::ChaineN Correction(AlertePerso const &alerte, nbk::ChaineN const &remplacement)
{
    switch (alerte.DonneType()) {
    case kTypeAlertePersoRemplacementMot:
        return alerte.DonneFormeCorrectionMot();
    case kTypeAlertePersoRemplacementTexte:
        return remplacement.EstVide() ? alerte.DonneSuggestion() : remplacement;
    default:
        return nbk::ChaineN();
    }
}

// A trigger written with a capital (the first word of a sentence) by a rule
// that ignores case is corrected with a capital too.
nbk::ChaineN AccordeCasse(nbk::ChaineN correction, std::u16string_view trouve, AlertePerso const &alerte)
{
    if (correction.EstVide() || trouve.empty() || alerte.DonneAttributsCasse() != kCasseAlertePersoIgnoree)
        return correction;
    std::u16string texte(correction.Prete());
    if (UniCaractere::EstMajuscule(trouve.front()) && UniCaractere::EstMinuscule(texte.front()))
        texte.front() = UniCaractere::Majuscule(texte.front());
    return nbk::ChaineN(std::u16string_view(texte));
}

// The pieces of a word that may each be a dictionary word: the word, and
// when it holds apostrophes or hyphens ("l'avion", "peut-être"), each piece
// between them; as (offset, length) in the word, into pieces (emptied first).
using Pieces = std::vector<std::pair<std::size_t, std::size_t>>;
void DonnePieces(std::u16string_view mot, Pieces &pieces)
{
    pieces.assign(1, {0, mot.size()});
    if (std::none_of(mot.begin(), mot.end(),
                     [](char16_t c) { return UniCaractere::EstApostrophe(c) || UniCaractere::EstTiret(c); }))
        return;
    std::size_t debut = 0;
    for (std::size_t i = 0; i <= mot.size(); ++i) {
        bool const joint = i < mot.size() && (UniCaractere::EstApostrophe(mot[i]) || UniCaractere::EstTiret(mot[i]));
        if (i < mot.size() && !joint)
            continue;
        if (i > debut && !(debut == 0 && i == mot.size()))
            pieces.emplace_back(debut, i - debut);
        debut = i + 1;
    }
}

} // namespace

void AnalyseurLexique::PlaceAlertesPerso(Segment const &segment, PhraseImpl const &phrase,
                                         std::vector<MotSegment> const &mots, std::vector<bool> const &inconnus,
                                         std::vector<modules::InfoMotLexique *> const &infos,
                                         ResAnalyseLexique &resultat, GraPhrase &arbre)
{
    // Most users have no rule: no lock to take, nothing to read of the segment.
    if (alertesperso::EntreesTables().load(std::memory_order_relaxed) <= 0)
        return;
    AlertesPerso const &alertes = contexte->DonneAlertesPerso();
    // The user may save a rule while a worker analyses: the tables and the
    // rules they lead to are read under their lock, placed alerts included
    // (they copy what they show of the rule).
    std::shared_lock const verrou(alertesperso::VerrouTables());
    if (alertes.EstVide())
        return;
    std::u16string_view const texte = phrase.DonneTexteOrigAnalyse().Prete();
    std::span<JetonPhrase const> const jetons = phrase.PreteJetons();
    int32_t const premier = std::max(segment.JetonDebut(), arbre.jetonDebut);
    int32_t const dernier = std::min(segment.JetonFin(), arbre.jetonFin);
    std::vector<AlerteTrouvee> trouvees;

    // The text triggers, over the text the segment's tokens cover.
    if (alertes.DonneTableDeclencheurs().Taille() != 0) {
        std::size_t base = texte.size(), finLus = 0;
        for (int32_t j = premier; j < dernier; ++j) {
            PlaceJeton const p = LisPlaceJeton(phrase, jetons, j);
            if (p.lg == 0 || p.pos + p.lg > texte.size())
                continue;
            base = std::min(base, p.pos);
            finLus = std::max(finLus, p.pos + p.lg);
        }
        if (base < finLus) {
            nbk::ChaineN const extrait(texte.substr(base, finLus - base));
            for (AlertesPerso::ResRecherche const &r :
                 alertes.DonneAlertesPourTexte(extrait, langue, kTypeAlertePersoNonChoisi)) {
                if (!r.alerte || r.debut < 0 || r.longueur <= 0)
                    continue;
                std::size_t const debut = base + static_cast<std::size_t>(r.debut);
                std::size_t const fin = debut + static_cast<std::size_t>(r.longueur);
                trouvees.push_back({debut, fin, r.alerte, Correction(*r.alerte, r.remplacement)});
            }
        }
    }

    // The word triggers: each known word (or piece of it) read as the
    // dictionary words it may be.
    AlertesPerso::AlertesParMot const &parMot = alertes.DonneAlertesParMot();
    if (!parMot.empty()) {
        uint32_t const bitLangue = uint32_t{1} << static_cast<uint32_t>(langue);
        nbk::ChaineN const identPrincipal = modules::InfoMotLexique::IdentDico(langue);
        // The entry numbers of the rules on the main dictionary's words: most
        // words of a text have none, and are passed over on their number.
        // Rules on words of the user's dictionaries need the full look-up.
        std::vector<int32_t> nosPrincipal;
        bool motsPerso = false;
        for (std::shared_ptr<AlertePerso> const &a : parMot) {
            if (a->PreteIdMot()->mot == identPrincipal)
                nosPrincipal.push_back(a->PreteIdMot()->no);
            else
                motsPerso = true;
        }
        std::sort(nosPrincipal.begin(), nosPrincipal.end());
        std::vector<Lecture> lues;
        std::u16string piece;
        Pieces pieces;
        for (std::size_t i = 0; i < mots.size(); ++i) {
            if (i < inconnus.size() && inconnus[i])
                continue;
            MotSegment const &mot = mots[i];
            DonnePieces(mot.texte, pieces);
            for (auto const &[decalage, longueur] : pieces) {
                bool const entier = decalage == 0 && longueur == mot.texte.size();
                if (!entier)
                    piece.assign(mot.texte, decalage, longueur);
                std::u16string const &texte = entier ? mot.texte : piece;
                lues.clear();
                auto const retenu = [&](int32_t no) {
                    return no != 0 && std::binary_search(nosPrincipal.begin(), nosPrincipal.end(), no);
                };
                if (lectures != nullptr) {
                    for (lexique::Lexique::Lecture const &l : lectures->De(texte))
                        if (retenu(static_cast<int32_t>(l.noEntree)))
                            lues.push_back({IdMot(identPrincipal, static_cast<int32_t>(l.noEntree)),
                                            FlexionsDeTraits(l.traits), nbk::ChaineN(std::u16string_view(l.forme))});
                } else if (entier && i < infos.size() && infos[i] != nullptr &&
                           retenu(static_cast<int32_t>(infos[i]->NoEntree()))) {
                    lues.push_back({IdMot(identPrincipal, static_cast<int32_t>(infos[i]->NoEntree())),
                                    FlexionsDeTraits(infos[i]->Traits()), nbk::ChaineN(std::u16string_view(texte))});
                }
                if (motsPerso)
                    for (VerificateurMots::Forme const &f : Cherche(texte)) {
                        if (!f || f->IdentDico() == identPrincipal ||
                            !f->Forme().Egal(nbk::ChaineN(std::u16string_view(texte)), nbk::ChaineN::kMalgrayCasse))
                            continue;
                        std::set<uint16_t> flexions;
                        if (unsigned char const *e = f->DonneNosFlexions())
                            for (; *e != 0xFF; e += 4)
                                flexions.insert(*e);
                        lues.push_back({IdMot(f->IdentDico(), static_cast<int32_t>(f->DonneNoMot())),
                                        std::move(flexions), f->Forme()});
                    }
                if (lues.empty())
                    continue;
                nbk::ChaineN const ecrite{std::u16string_view(texte)};
                std::set<AlertePerso const *> vues;
                for (Lecture const &lue : lues) {
                    if (lue.id.no == 0)
                        continue;
                    auto const [debut, fin] = parMot.equal_range(lue.id);
                    for (auto it = debut; it != fin; ++it) {
                        AlertePerso const &alerte = **it;
                        if ((alerte.DonneLangue() & bitLangue) == 0 || !vues.insert(&alerte).second)
                            continue;
                        bool const casse = alerte.DonneAttributsCasse() != kCasseAlertePersoIgnoree;
                        // A rule that respects case fires on the word written
                        // as its dictionary writes that form.
                        if (casse && !ecrite.Egal(lue.forme, nbk::ChaineN::kMalgrayBlancsEtPonct))
                            continue;
                        if (!alerte.CorrespondAVariante(ecrite, casse) || !alerte.CorrespondAFlexions(lue.flexions, ecrite))
                            continue;
                        std::size_t const debutPiece = mot.debut + decalage;
                        trouvees.push_back(
                            {debutPiece, debutPiece + longueur, *it, Correction(alerte, nbk::ChaineN())});
                    }
                }
                // The whole word found: its pieces are not read again.
                if (!vues.empty())
                    break;
            }
        }
    }
    if (trouvees.empty())
        return;
    std::stable_sort(trouvees.begin(), trouvees.end(),
                     [](AlerteTrouvee const &a, AlerteTrouvee const &b) { return a.debut < b.debut; });
    for (AlerteTrouvee &t : trouvees)
        PlaceAlertePerso(phrase, t.debut, t.fin, t.alerte,
                         AccordeCasse(std::move(t.correction), texte.substr(t.debut, t.fin - t.debut), *t.alerte),
                         resultat, arbre);
}

bool AnalyseurLexique::PlaceAlertePerso(PhraseImpl const &phrase, std::size_t debut, std::size_t fin,
                                        std::shared_ptr<AlertePerso> const &alerte, nbk::ChaineN correction,
                                        ResAnalyseLexique &resultat, GraPhrase &arbre)
{
    // The tokens whose text starts exactly at debut and ends exactly at fin.
    std::span<JetonPhrase const> const jetons = phrase.PreteJetons();
    int32_t jetonDebut = -1, jetonFin = -1;
    for (int32_t j = arbre.jetonDebut; j < arbre.jetonFin; ++j) {
        PlaceJeton const p = LisPlaceJeton(phrase, jetons, j);
        if (p.lg == 0)
            continue;
        if (jetonDebut < 0) {
            if (p.pos == debut)
                jetonDebut = j;
            else if (p.pos > debut)
                return false;
        }
        if (jetonDebut >= 0 && p.pos + p.lg >= fin) {
            if (p.pos + p.lg != fin)
                return false;
            jetonFin = j + 1;
            break;
        }
    }
    if (jetonDebut < 0 || jetonFin <= jetonDebut)
        return false;

    // One unit over exactly those tokens takes the alert; units of single
    // words inside them, without errors, give way to a unit of the whole
    // trigger; anything else (an error of another rule, a unit that runs past
    // the trigger) keeps the tokens.
    Affiche *const existante = arbre.DonneAffiche(jetonDebut);
    bool const uneSeule = existante != nullptr && arbre.DonneDebutAffiche(jetonDebut) == jetonDebut &&
                          arbre.DonneFinAffiche(jetonDebut) == jetonFin - 1;
    if (!uneSeule) {
        for (int32_t j = jetonDebut; j < jetonFin; ++j) {
            Affiche *const u = arbre.DonneAffiche(j);
            if (u == nullptr)
                continue;
            if (arbre.DonneDebutAffiche(j) < jetonDebut || arbre.DonneFinAffiche(j) > jetonFin - 1)
                return false;
            if (u->Erreurs() != nullptr && u->Erreurs()->DonneNbreDElements() != 0)
                return false;
        }
    }
    Tas *const tas = resultat.PreteTasTemp();
    AfficheErr *unite = nullptr;
    if (uneSeule) {
        unite = dynamic_cast<AfficheErr *>(existante);
        if (unite == nullptr)
            return false;
        if (Liste *erreurs = unite->Erreurs(); erreurs != nullptr && erreurs->DonneNbreDElements() != 0) {
            // A rule of the user on a word the dictionaries do not know says
            // what to write instead: it replaces the spelling error. Any other
            // error (another rule's alert) stays.
            Cellule const *cellule = erreurs->DonnePremiereCellule();
            auto const *premiere = cellule != nullptr ? static_cast<ErrInfoImpl const *>(cellule->item) : nullptr;
            if (premiere == nullptr || !premiere->EstMotInconnu())
                return false;
            unite->MetsChangement(nullptr);
        }
    } else {
        unite = new (tas) AfficheErr();
        unite->fonction = Affiche::kSansFonction;
        // A trigger of one word keeps that word's information.
        if (existante != nullptr && arbre.DonneAffiche(jetonFin - 1) == existante)
            unite->mots = existante->mots;
    }

    nbk::ChaineN explication = alerte->DonneExplication();
    if (explication.EstVide())
        explication = contexte->DonneAlertesPerso().DonneExplicationDeDefaut(*alerte);
    auto *erreurs = new (tas) Liste(tas);
    erreurs->Ajoute(static_cast<ErrInfoImpl *>(
        new (tas) ErrAlertePerso(tas, langue, *alerte, alerte, explication, correction)));
    unite->MetsErreurs(erreurs);
    if (!correction.EstVide()) {
        CorrEspacement espacement;
        resultat.ConstruisCorrection(unite, correction, jetonDebut, jetonFin, espacement, langue, true);
    }
    if (!uneSeule)
        arbre.MetsAffiche(jetonDebut, jetonFin - 1, unite);
    return true;
}

} // namespace analyseur
