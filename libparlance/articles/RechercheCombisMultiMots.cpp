// The co-occurrence search of the multi-word search: the query words that have
// co-occurrences form groups of up to five words, scored by their words (a word
// after a preposition weighs more, a misspelt one less); only the best groups
// that give something are asked of the combinations dictionary.

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;
using Mot = InterfaceRovavo_MotResultat;

MotResultatImpl const *Impl(Mot const *mot)
{
    return dynamic_cast<MotResultatImpl const *>(mot);
}

int Debut(Mot const *mot)
{
    return XMLConvertisseurMultiMots::DebutDe(mot);
}

int Fin(Mot const *mot)
{
    return XMLConvertisseurMultiMots::FinDe(mot);
}

bool EstPrep(Mot const *mot)
{
    auto const *impl = Impl(mot);
    return impl && impl->EstPrepPourCombi();
}

// A misspelt word, but for case or accents.
bool EstFautif(Mot const *mot)
{
    if (mot->DonneNbErreurs() == 0)
        return false;
    auto const *impl = Impl(mot);
    return !(impl && (impl->ASlmtErreurDeCasse() || impl->ASlmtErreurDeCasseEtAccent()));
}

} // namespace

// Builds, by recursion, the ordered groups that start at or after debutMin and appends them to
// candidats. profondeur is the number of words already taken by the callers, and precedent is the
// preposition just passed, or null. With two plain words A then B, the pass on A adds {A, B} at
// 2.0 and {A} at 1.0, then the pass on B adds {B} at 1.0.
void XMLConvertisseurMultiMots::DonneGroupesCandidats(int debutMin, std::vector<Mot const *> const &mots,
                                                      std::list<GroupeCandidat> &candidats, Mot const *precedent,
                                                      int profondeur) const
{
    Mot const *premier = nullptr;
    for (Mot const *s : mots) {
        if (Debut(s) < debutMin)
            continue;
        // premier is set only by a word that gets through these tests, so words that are not full
        // are passed over until the first full one. The analyses that start where it starts stay
        // allowed; this counts on mots being in order of start.
        if (precedent) {
            // After a preposition, only the word that follows it (and its other
            // analyses), and only a full word.
            if (premier && Debut(s) > Debut(premier))
                continue;
            auto const *impl = Impl(s);
            if (!impl || !impl->EstMotPleinPourMultiMot())
                continue;
        }
        // A preposition is no entry of its own: it is handed down as precedent and stored beside
        // the word after it. profondeur stays the same because it takes none of the five places,
        // and a preposition met while precedent is set is skipped.
        if (EstPrep(s)) {
            if (!precedent)
                DonneGroupesCandidats(Fin(s), mots, candidats, s, profondeur);
            continue;
        }
        // The possible values are 1.7 after a preposition, 1.4 if that word is misspelt, 1.0 for a
        // plain word and 0.7 for a misspelt one.
        float valeur = precedent ? 1.7f : 1.0f;
        if (EstFautif(s))
            valeur -= 0.3f;
        if (!premier)
            premier = s;
        if (profondeur + 1 < 5) {
            std::list<GroupeCandidat> suites;
            // Continuations start at the end of s, so two words of a group do not overlap and two
            // analyses of one word do not meet in it. They go to a list of their own because each
            // must be prefixed with s.
            DonneGroupesCandidats(Fin(s), mots, suites, nullptr, profondeur + 1);
            for (GroupeCandidat &suite : suites) {
                GroupeCandidat g;
                g.entrees.emplace_back(s, precedent);
                g.entrees.insert(g.entrees.end(), suite.entrees.begin(), suite.entrees.end());
                g.score = suite.score + valeur;
                candidats.push_back(std::move(g));
            }
        }
        GroupeCandidat seul;
        seul.entrees.emplace_back(s, precedent);
        seul.score = valeur;
        candidats.push_back(std::move(seul));
    }
}

XMLConvertisseurMultiMots::Element XMLConvertisseurMultiMots::DonneElementTraductionCombi(TraductionCombi const &t,
                                                                                         Mot const *mot) const
{
    // mot may be null, and the three fields taken from it are then empty. The number is carried
    // only by a translation that is not a word.
    return Element(t.langue, G::ktemTraduction, G::kstemTraductionCombi, UniChaine(t.texte),
                   mot ? mot->DonneClePrimaire(kClePrimaireMot) : UniChaine(),
                   mot ? mot->DonneClePrimaire(kClePrimaireFormeFlechie) : UniChaine(),
                   mot ? mot->DonneFragmentEncoday(false) : UniChaine(), UniChaine(u"cooccurrences"), UniChaine(),
                   t.estMot ? 0u : static_cast<uint32_t>(t.numero));
}

void XMLConvertisseurMultiMots::RechercheCooccurrences(std::list<Mot *> const &mots)
{
    if (!interface)
        return;
    bool const filtrage = static_cast<int32_t>(contexte.DonnePrefsPrivees().DonneNiveauFiltrage()) == 1;
    // The dictionary is asked once per word id. A preposition is kept even without co-occurrences,
    // because DonneGroupesCandidats needs it to raise the word after it.
    std::map<IdMot, bool> memo;
    std::set<std::tuple<int32_t, nbk::ChaineN, int>> vus;
    std::map<eLangue, std::vector<Mot const *>> groupes;
    for (Mot *mot : mots) {
        if (!mot)
            continue;
        IdMot const id = mot->DonneIdMot();
        auto [it, nouveau] = memo.try_emplace(id, false);
        if (nouveau)
            it->second = interface->DonneNbCombis(mot, nullptr) > 0 || EstPrep(mot);
        // The same id at the same start would only repeat groups; at another start it is a
        // different word of the query and stays.
        if (it->second && vus.emplace(id.no, id.mot, Debut(mot)).second)
            groupes[mot->DonneLangue()].push_back(mot);
    }

    for (auto const &[langue, groupe] : groupes) {
        SourceCombis source = sourceCombis;
        // A sourceCombis that is set replaces the dictionary. Otherwise the source is built for
        // this language, and a language without controller or interface is skipped.
        if (!source) {
            CtrlCombi const *ctrl = interface->DonneCtrlCombi(langue);
            auto *interfaceLangue = dynamic_cast<InterfaceRovavoImpl *>(interface->DonneInterfaceRovavoPourLangue(langue));
            if (!ctrl || !interfaceLangue)
                continue;
            source = [ctrl, interfaceLangue](eLangue, CandidatMultiMots const &candidat, std::set<int32_t> &utilises,
                                             bool filtre, std::vector<CombiMultiMots> &sortie) {
                return ctrl->DonneCombisMultiMots(interfaceLangue, sortie, candidat, utilises, filtre);
            };
        }
        std::list<GroupeCandidat> candidats;
        DonneGroupesCandidats(0, groupe, candidats, nullptr, 0);
        candidats.sort([](GroupeCandidat const &a, GroupeCandidat const &b) { return a.score > b.score; });

        std::set<int32_t> utilises;
        float meilleur = -1.0f;
        for (GroupeCandidat const &c : candidats) {
            // The list is in falling order, so the first refusal ends it. A lone plain word, at
            // 1.0, is not asked. Once a group has given something, only groups of exactly its
            // score follow: with 2.7, 2.0, 2.0 and 1.7, if 2.7 gives nothing and the first 2.0
            // does, the second 2.0 is still asked and 1.7 is not.
            if (c.score <= 1.0f || (meilleur != -1.0f && c.score != meilleur) || EstInterrompue())
                break;
            CandidatMultiMots demande;
            for (auto const &[mot, prep] : c.entrees)
                demande.mots.push_back({mot, prep ? nbk::ChaineN(prep->ChaineMot()) : nbk::ChaineN()});
            demande.poids = c.score;
            std::vector<CombiMultiMots> trouvees;
            source(langue, demande, utilises, filtrage, trouvees);
            for (CombiMultiMots const &r : trouvees) {
                // min_element below must not be dereferenced on an empty range. Such a result also
                // leaves meilleur alone, so lower groups can still be asked.
                if (r.mots.empty())
                    continue;
                meilleur = c.score;
                Mot const *f = *std::min_element(r.mots.begin(), r.mots.end(),
                                                 [](Mot const *a, Mot const *b) { return Debut(a) < Debut(b); });
                Element cle(f->DonneLangue(), G::ktemCombi, r.texte);
                cle.MetsChainePourTri(r.texteSecond);
                cle.MetsPriorite(2);
                Element sous(f->DonneLangue(), G::eTypeElementMultiMots(6), r.citation, UniChaine(), UniChaine(),
                             UniChaine(), f->DonneIdMot(), UniChaine(), UniChaine());
                std::set<XMLGenerateurOuvrageImpl::PositionSurlignement> positions;
                // The source gives start and end, the highlight wants start and length: (4, 9)
                // becomes start 4, length 5.
                for (auto const &[debut, fin] : r.surlignes)
                    positions.insert({debut, fin - debut, XMLGenerateurOuvrageImpl::kSurlignementMarque});
                sous.MetsSurlignements(std::move(positions));
                sous.MetsAuteur(r.source1);
                sous.MetsOeuvre(r.source2);
                sous.MetsURL(r.source3);
                std::list<Mot const *> const couverts(r.mots.begin(), r.mots.end());
                AjouteResultat(cle, G::ktlmDefinition, G::eSousTypeListeMultiMots(0), sous, couverts, false);

                // Translations are added only when the combination is the query itself, compared
                // by its second text if it has one.
                UniChaine const &tri = r.texteSecond.EstVide() ? r.texte : r.texteSecond;
                if (!TraductionsPossibles() || !tri.Egal(requete))
                    continue;
                Element cleTrad(f->DonneLangue(), G::ktemTraduction, G::kstemTraductionCombi, tri);
                cleTrad.MetsPriorite(2);
                for (TraductionCombi const &t : r.traductions) {
                    // The word is owned here and freed at the end of each turn; it is null for a
                    // translation that is not a word.
                    std::unique_ptr<Mot> motTrad(t.estMot ? interface->DonneMotResultatPourNoMot(t.numero, t.langue, false, true)
                                                          : nullptr);
                    AjouteResultat(cleTrad, G::ktlmTraduction, G::eSousTypeListeMultiMots(6),
                                   DonneElementTraductionCombi(t, motTrad.get()), couverts, false);
                }
                traductionsCherchees = true;
            }
        }
    }
}
