#pragma once

// A text corrected through the engine as a host corrects it, for the end-to-end
// tests and the quality benchmark of the language modules: a corrector
// controller made on the given personal context (each sentence's language
// identified by the engine), the zones taken and analysed to the end on the
// given number of workers, then each sentence's unknown words with their
// proposals: the error's own first, then the near words the lexical interface
// offers for it (what the error's "near words" command shows).

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/Correction.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "modules/evaluation/JeuEvaluation.h"

namespace evaluation {

inline std::u16string U16(std::string const &utf8)
{
    return std::u16string(nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8).Prete());
}

inline std::string U8(std::u16string_view t)
{
    return to_string(nbk::ChaineN(t));
}

// What the controller reports, from any thread.
class ClientEvaluation : public ClientCorr {
public:
    void FinTachesAnalyse() override
    {
        std::lock_guard verrou(mutex);
        ++nbFins;
        fin.notify_all();
    }
    void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) override
    {
        std::lock_guard verrou(mutex);
        resultats[phrase] = resultat;
    }

    std::mutex mutex;
    std::condition_variable fin;
    int nbFins = 0;
    std::map<Phrase *, std::shared_ptr<ResAnalyse>> resultats;
};

// An unknown word reported in a sentence, with its proposals best first.
struct Detection {
    std::string mot;
    std::vector<std::string> propositions;
    eLangue langue = eLangue::Invalide;  // the language it was checked in
    IdArticle article;                   // the guide article that explains it
    // The title and explanation its bubble shows.
    std::string titre;
    std::string explication;
};

// An error of the rules beyond spelling (blanks, conventions, repeated words,
// capitals), over the tokens it covers.
struct DetectionRegle {
    int code = 0;
    std::string famille;  // FamilleDeCode
    std::string texte;    // its tokens as typed
    // Their extent in the sentence's text, in UTF-16 units.
    int32_t debut = 0;
    int32_t fin = 0;
    std::optional<std::string> correction;  // the error's proposal
    // The sentence with this error's correction alone made, as the engine
    // changes the text (blanks and the whole of the unit included).
    std::optional<std::string> phraseCorrigee;
    std::string explication;  // the explanation itself; empty when it has none
    std::size_t indice = 0;  // among the sentence's errors
    IdArticle article;       // the guide article that explains it
    // For an alert of the user's rules: its title, the link back to its rule,
    // and whether it shows as an alert (not as an error).
    std::string titre;
    std::string lienRegle;
    bool alerte = false;
};

struct PhraseAnalysee {
    std::string texte;
    int32_t zone = 0;       // the index of its zone in the text given
    int32_t decalage = 0;   // where it starts in its zone, in UTF-16 units
    bool analysee = false;  // the controller reported it
    int32_t nbJetons = 0;   // its tokens (a sentence of too many gets no correction)
    uint32_t langues = 0;   // its languages, bit n for language n
    std::vector<Detection> detections;  // unknown words
    std::vector<DetectionRegle> regles;
    // The alerts of the user's rules, read as the rules' errors are.
    std::vector<DetectionRegle> alertesPerso;
    // The sentence with the correction of every error made (Corrige).
    std::string corrige;
    // The sentence as the result itself gives it corrected (DonneTexteCorrige):
    // its corrections made, not the proposals of errors that have none.
    std::string texteCorrige;
    // The same with the corrections of the language pane alone: what a client
    // that shows only that pane (the simple corrector) can make of it.
    std::string texteCorrigeLangue;
    // Every error of the sentence carries a correction of its own (so that
    // corrige and texteCorrige make the same changes).
    bool toutesAvecCorrection = true;
    // The detections of the error prisms (language errors, spaces,
    // conventions) as their panels list them: the unique identifier of the
    // prism each is filed under, and how many it holds.
    std::map<std::string, int> prismesErreurs;
};

// The near words the lexical interface offers for the word, best first, at most n.
inline std::vector<std::string> MotsProches(ContextePerso const &contexte, std::string const &mot, eLangue langue,
                                            std::size_t n)
{
    std::vector<std::string> r;
    InterfaceRovavo *rovavo = contexte.DonneCtrlDicoPerso().PreteInterfaceRovavo();
    if (rovavo == nullptr)
        return r;
    std::list<InterfaceRovavo_MotResultat *> liste;
    int premier = -1;
    rovavo->DonneListeMotsProches(UniChaine(U16(mot)), liste, &premier, nullptr, false, false, false, false, true,
                                  false, 1u << static_cast<unsigned>(langue), InterfaceRovavo::TableOptions());
    int i = 0;
    for (InterfaceRovavo_MotResultat *m : liste) {
        if (i++ >= std::max(premier, 0) && r.size() < n)
            r.push_back(U8(m->ChaineMot().Texte()));
        delete m;
    }
    return r;
}

class Correcteur {
public:
    explicit Correcteur(ContextePerso const &contexte) : contexte(contexte) {}
    Correcteur(Correcteur const &) = delete;
    Correcteur &operator=(Correcteur const &) = delete;
    ~Correcteur() { Libere(); }

    // Only the sentences and their unknown words are read from the results,
    // as a host that checks spelling alone reads them: no rule errors, no
    // corrected texts (those PhraseAnalysee members stay empty).
    void MetsDetectionsSeules(bool seules) { detectionsSeules = seules; }
    // Whether each sentence also reads its error prisms (prismesErreurs): a
    // walk per prism that the measures of speed do not ask for.
    void MetsPrismesErreurs(bool avec) { lirePrismes = avec; }

    // The zones analysed by a new controller on nbFils workers. With
    // nbProches 0 only the error's own proposal is kept (no look-up of near
    // words, as when only the detection is measured). A caller that uses only
    // the first proposal asks for near words only where the error brings none
    // of its own (prochesSiAucuneProposition): the first proposal is the same,
    // without a near-word search for every unknown word.
    std::vector<PhraseAnalysee> Analyse(std::vector<std::string> const &zones, int nbFils, std::size_t nbProches = 5,
                                        bool prochesSiAucuneProposition = false)
    {
        std::vector<ZoneACorriger::TexteAttribue> attribuees;
        for (std::string const &z : zones)
            attribuees.emplace_back(nbk::ChaineN(z, nbk::ChaineN::kCodageUTF8));
        return Analyse(attribuees, nbFils, nbProches, prochesSiAucuneProposition);
    }

    // The same with attributed zones, as a format filter chain gives them: the
    // characters bearing ZoneACorriger::kAttributExclu are left out of the
    // analysis. decalage counts UTF-16 units of the zone.
    std::vector<PhraseAnalysee> Analyse(std::vector<ZoneACorriger::TexteAttribue> const &zones, int nbFils,
                                        std::size_t nbProches = 5, bool prochesSiAucuneProposition = false)
    {
        Libere();
        libparlance::MetsNbAnalyseursFixe(nbFils);
        libparlance::TableErreursChargement erreurs;
        ctrl.reset(CtrlCorr::CreeInstance(contexte, &client, eLangue::Invalide, &erreurs));
        if (ctrl == nullptr)
            return {};
        TexteACorriger texte;
        for (ZoneACorriger::TexteAttribue const &z : zones)
            texte.Zones.emplace_back(z);
        ctrl->PrendsTexteACorriger(texte, phrases);
        int avant = 0;
        {
            std::lock_guard verrou(client.mutex);
            avant = client.nbFins;
        }
        ctrl->AnalyseEtAttendsFin(0);
        {
            // The end-of-tasks notice may follow the wait's return.
            std::unique_lock verrou(client.mutex);
            client.fin.wait_for(verrou, std::chrono::seconds(120), [&] { return client.nbFins > avant; });
        }
        std::vector<PhraseAnalysee> r;
        std::lock_guard verrou(client.mutex);
        std::vector<std::size_t> curseurs(zones.size(), 0);
        for (std::shared_ptr<Phrase> const &p : phrases) {
            PhraseAnalysee &a = r.emplace_back();
            a.texte = U8(p->DonneTexteTexteur().Prete());
            a.zone = p->IndexZone();
            a.nbJetons = p->NbJetons();
            if (a.zone >= 0 && static_cast<std::size_t>(a.zone) < zones.size()) {
                std::size_t &curseur = curseurs[static_cast<std::size_t>(a.zone)];
                std::u16string_view const texteZone = zones[static_cast<std::size_t>(a.zone)].Chaine().Prete();
                auto const textePhrase = p->DonneTexteTexteur();
                std::size_t const trouve = texteZone.find(textePhrase.Prete(), curseur);
                if (trouve != std::u16string_view::npos) {
                    a.decalage = static_cast<int32_t>(trouve);
                    curseur = trouve + textePhrase.Prete().size();
                }
            }
            auto const it = client.resultats.find(p.get());
            if (it == client.resultats.end() || it->second == nullptr)
                continue;
            a.analysee = true;
            a.langues = p->DonneLangues();
            ResAnalyse const &res = *it->second;
            if (!detectionsSeules) {
                std::vector<ErreurPhrase> const erreurs = Erreurs(*p, res);
                a.regles = Regles(*p, erreurs);
                for (std::size_t k = 0; k < a.regles.size() && k < erreurs.size(); ++k)
                    if (a.regles[k].correction)
                        a.regles[k].phraseCorrigee = U8(Corrige(*p, res, {erreurs[a.regles[k].indice]}, a.decalage));
                a.alertesPerso = Regles(*p, erreurs, "AlertePerso");
                for (DetectionRegle &d : a.alertesPerso) {
                    // A trigger of several words is one unit: its extent is the unit's.
                    int debutUnite = erreurs[d.indice].premier, finUnite = erreurs[d.indice].dernier;
                    res.TrouveEtendueJetons(erreurs[d.indice].premier, debutUnite, finUnite);
                    if (finUnite > erreurs[d.indice].dernier) {
                        auto const graphie = p->DonneGraphieOrigDeA(erreurs[d.indice].premier, finUnite, false, false);
                        d.texte = U8(graphie.Prete());
                        d.fin = d.debut + static_cast<int32_t>(graphie.Prete().size());
                    }
                    if (d.correction)
                        d.phraseCorrigee = U8(Corrige(*p, res, {erreurs[d.indice]}, a.decalage));
                }
                a.corrige = U8(Corrige(*p, res, erreurs, a.decalage));
                a.texteCorrige = U8(res.DonneTexteCorrige(3).Texte());
                a.texteCorrigeLangue = U8(res.DonneTexteCorrige(static_cast<int>(kMasqueCategorieLangue)).Texte());
                a.toutesAvecCorrection = std::all_of(erreurs.begin(), erreurs.end(), [](ErreurPhrase const &e) {
                    return e.erreur->DonneCorrection() != nullptr;
                });
                for (ePrisme const parent : {ePrismeLingErreurs, ePrismeTypoEspaces, ePrismeTypoConventions}) {
                    if (!lirePrismes)
                        break;
                    std::vector<DetectPrisme const *> gardees;
                    std::vector<std::unique_ptr<DetectPrisme>> cedees;
                    res.DetectionsPrisme(gardees, cedees, IdPrisme(parent));
                    auto const compte = [&a](DetectPrisme const *d) {
                        if (Filtre const *f = d != nullptr ? d->DonneFiltre() : nullptr)
                            ++a.prismesErreurs[U8(f->DonneIdUnique().Prete())];
                    };
                    for (DetectPrisme const *d : gardees)
                        compte(d);
                    for (std::unique_ptr<DetectPrisme> const &d : cedees)
                        compte(d.get());
                }
            }
            // The unknown words, read in one walk of the sentence; the rest
            // of each detection is made once the walk is over.
            struct Inconnu {
                ErrInfo *erreur;
                int32_t jeton;
                int32_t fin;
            };
            std::vector<Inconnu> inconnus;
            res.PourChaqueJetonErreursLing(0, p->NbJetons(), 0, [&](int jeton, nbk::ListeC<ErrInfo *> &liste) {
                for (ErrInfo *e : liste) {
                    if (e == nullptr || !e->EstMotInconnu())
                        continue;
                    int debut = jeton, fin = jeton;
                    res.TrouveEtendueJetons(jeton, debut, fin);
                    inconnus.push_back({e, jeton, fin});
                }
            });
            for (auto const &[e, jeton, fin] : inconnus) {
                Detection d;
                d.langue = e->DonneLangue();
                d.article = e->ArticleGuides();
                d.titre = U8(e->TitreExplication().Prete());
                if (auto const *impl = dynamic_cast<ErrInfoImpl const *>(e))
                    d.explication = U8(impl->Explication().Prete());
                d.mot = U8(p->DonneGraphieOrigDeA(jeton, std::max(jeton, fin), false, false).Prete());
                // The error's proposals in their order, then the near words.
                for (nbk::ChaineN const &s : e->DonnePropositions())
                    if (std::find(d.propositions.begin(), d.propositions.end(), U8(s.Prete())) ==
                        d.propositions.end())
                        d.propositions.push_back(U8(s.Prete()));
                if (nbProches > 0 && e->OffreMotsProches() &&
                    !(prochesSiAucuneProposition && !d.propositions.empty()))
                    for (std::string const &m : MotsProches(contexte, d.mot, e->DonneLangue(), nbProches))
                        if (std::find(d.propositions.begin(), d.propositions.end(), m) == d.propositions.end())
                            d.propositions.push_back(m);
                a.detections.push_back(std::move(d));
            }
        }
        return r;
    }

    // An error of a sentence and the tokens it covers.
    struct ErreurPhrase {
        ErrInfo *erreur = nullptr;
        int32_t premier = 0;
        int32_t dernier = 0;
    };

    // Every error of the sentence's language and typography panes, each once,
    // in the order of their first token.
    static std::vector<ErreurPhrase> Erreurs(Phrase const &p, ResAnalyse const &res)
    {
        std::vector<ErreurPhrase> erreurs;
        std::map<ErrInfo *, std::size_t> index;
        res.PourChaqueJetonErreursLing(0, p.NbJetons(), 0, [&](int jeton, nbk::ListeC<ErrInfo *> &liste) {
            res.ExtraisLesErreursTypo(jeton, 0, false, liste);
            for (ErrInfo *e : liste) {
                if (e == nullptr)
                    continue;
                auto const [it, nouvelle] = index.emplace(e, erreurs.size());
                if (nouvelle)
                    erreurs.push_back({e, jeton, jeton});
                else
                    erreurs[it->second].dernier = jeton;
            }
        });
        return erreurs;
    }

    // The sentence with the correction of each of its errors made, as a host
    // makes them one after the other: each error's change of the word
    // processor's text (blanks included; its positions count from the start of
    // the zone, where the sentence starts at decalage), made from the end of
    // the sentence.
    static std::u16string Corrige(Phrase const &p, ResAnalyse const &res, std::vector<ErreurPhrase> const &erreurs,
                                  int32_t decalage)
    {
        std::vector<ModifCorr> modifs;
        for (ErreurPhrase const &e : erreurs) {
            ModifCorr m = res.DonneModifCorr(e.premier, 3, {e.erreur}, true);
            if (m.valide)
                modifs.push_back(std::move(m));
        }
        std::sort(modifs.begin(), modifs.end(),
                  [](ModifCorr const &a, ModifCorr const &b) { return a.debutTexteur > b.debutTexteur; });
        std::u16string texte(p.DonneTexteTexteur().Prete());
        int32_t limite = static_cast<int32_t>(texte.size());
        for (ModifCorr const &m : modifs) {
            int32_t const debut = m.debutTexteur - decalage;
            int32_t const fin = m.finTexteur - decalage;
            // Changes that overlap one already made are left out.
            if (debut < 0 || fin > limite || debut > fin)
                continue;
            texte.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut), m.remplacement.Texte());
            limite = debut;
        }
        return texte;
    }

    // The errors of the rules beyond spelling (their detection code "Regle"
    // and a number), with the extent of the tokens each covers.
    static std::vector<DetectionRegle> Regles(Phrase const &p, std::vector<ErreurPhrase> const &erreurs,
                                              std::string const &prefixe = "Regle")
    {
        std::vector<DetectionRegle> r;
        for (ErreurPhrase const &x : erreurs) {
            ErrInfo const *e = x.erreur;
            std::pair<int32_t, int32_t> const jetons{x.premier, x.dernier};
            std::string const code = U8(e->DonneCodeDetection().Prete());
            if (code.rfind(prefixe, 0) != 0)
                continue;
            DetectionRegle &d = r.emplace_back();
            d.indice = static_cast<std::size_t>(&x - erreurs.data());
            d.code = std::atoi(code.c_str() + prefixe.size());
            d.famille = FamilleDeCode(d.code);
            d.texte = U8(p.DonneGraphieOrigDeA(jetons.first, jetons.second, false, false).Prete());
            d.debut = jetons.first == 0 ? 0 : static_cast<int32_t>(p.DonneGraphieOrigDeA(0, jetons.first - 1, false, true).Prete().size());
            d.fin = d.debut + static_cast<int32_t>(p.DonneGraphieOrigDeA(jetons.first, jetons.second, false, false).Prete().size());
            if (auto const s = e->DonneSuggestion())
                d.correction = U8(s->Prete());
            if (auto const *impl = dynamic_cast<ErrInfoImpl const *>(e))
                d.explication = U8(impl->Explication().Prete());
            d.article = e->ArticleGuides();
            d.titre = U8(e->TitreExplication().Prete());
            d.lienRegle = U8(e->DonneParamsLienAlertePerso().Prete());
            d.alerte = e->EstAlerte();
        }
        return r;
    }

    // The controller and its sentences go; the workers stop, so that the next
    // analysis starts workers with new analysers.
    void Libere()
    {
        {
            std::lock_guard verrou(client.mutex);
            client.resultats.clear();
        }
        ctrl.reset();
        phrases.clear();
        CtrlFilsAnalyse::Commun()->ArreteFils();
        libparlance::MetsNbAnalyseursFixe(0);
    }

private:
    ContextePerso const &contexte;
    ClientEvaluation client;
    std::unique_ptr<CtrlCorr> ctrl;
    CtrlCorr::Phrases phrases;
    bool detectionsSeules = false;
    bool lirePrismes = false;
};

// " [texte (code) → correction]" for each error of the rules.
inline std::string Resume(std::vector<DetectionRegle> const &ds)
{
    std::string s;
    for (DetectionRegle const &d : ds)
        s += " [" + d.texte + " (" + std::to_string(d.code) + ") → " + (d.correction ? "«" + *d.correction + "»" : "-") + "]";
    return s;
}

// " [mot → p1 p2 ...]" for each detection, for messages and comparisons.
inline std::string Resume(std::vector<Detection> const &ds)
{
    std::string s;
    for (Detection const &d : ds) {
        s += " [" + d.mot + " →";
        for (std::string const &p : d.propositions)
            s += " " + p;
        s += "]";
    }
    return s;
}

} // namespace evaluation
