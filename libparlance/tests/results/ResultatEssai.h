#pragma once

// Segment results laid out by hand for the tests of the tree and word queries:
// the finalised trees, units, words and ambiguity records are written straight
// into the result's fields from a short description, so that each test shows
// the layout it reads and no analyser or finalisation stands in between.
//
// A tree is a string with one character per token of the segment's range:
// consecutive tokens with the same letter share one display unit; a lower-case
// letter marks a unit that changes the text (a linguistic change); '.' leaves
// the token without a unit. Every unit holds one word (InfoMotReglable) unless
// the test makes it a unit of several words.

#include <cctype>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"

namespace essai {

// A segment whose tree the tests build directly.
class SegmentEssai : public Segment {
public:
    SegmentEssai(PhraseImpl *p, int32_t debut, int32_t fin, eTypeSegment type = eTypeSegmentRacine)
        : Segment(p, debut, fin, type, eNiveauIntron{}, eTypeIntronParentheses, false)
    {
    }
    using Segment::AjouteFille;
    using Segment::CalculeIntervalles;
};

// A unit whose linguistic change is a flag of the test.
class AfficheEssai : public AfficheErr {
public:
    explicit AfficheEssai(bool change) : changeLing(change) {}
    bool AUnChangementModeLing() const override { return changeLing; }
    bool changeLing;
};

// A word whose identities and incoherence kinds the test gives.
class MotEssai : public fixture::InfoMotReglable {
public:
    void DonneIdentDicoEtNoMot(IdMot &id, bool representant) const override
    {
        id = representant ? identiteRepresentant : identite;
    }
    IdMot identite;
    IdMot identiteRepresentant;

    std::vector<correcteur::incremental::VarianteIncoherence const *>
    DonneTypesIncoherence(bool selonTexte) const override
    {
        selonTexteDemande = selonTexte;
        return typesIncoherence;
    }
    std::vector<correcteur::incremental::VarianteIncoherence const *> typesIncoherence;
    mutable bool selonTexteDemande = false;

    // The dictionary entry of the word, when the test gives one: (lexical
    // interface, text, as the text has it).
    std::function<InterfaceRovavo_MotResultat *(InterfaceRovavo *, UniChaine const &, bool)> motResultat;
    InterfaceRovavo_MotResultat *DonneMotResultat(InterfaceRovavo *rovavo, UniChaine const &texte, bool selonTexte,
                                                  bool chercheTexte, bool sansFiltre, bool formeExacte) const override
    {
        if (motResultat)
            return motResultat(rovavo, texte, selonTexte);
        return InfoMotImpl::DonneMotResultat(rovavo, texte, selonTexte, chercheTexte, sansFiltre, formeExacte);
    }
};

class ResultatEssai : public ResAnalyseImpl {
public:
    explicit ResultatEssai(Segment *segment) : ResAnalyseImpl(segment, nullptr) {}
    ~ResultatEssai() override
    {
        // The storage belongs to this object, not to an arena.
        infosArbres = nullptr;
        infosAmbig = nullptr;
        ruptures = nullptr;
    }

    using ResAnalyseImpl::AssigneNoDArbre;
    using ResAnalyseImpl::ChangeNoArbreCourant;
    using ResAnalyseImpl::DonneAffiche;
    using ResAnalyseImpl::DonneDebutAffiche;
    using ResAnalyseImpl::DonneFinAffiche;
    using ResAnalyseImpl::DonneGraphieAnalyse;
    using ResAnalyseImpl::DonneGraphieOrigPourArbre;
    using ResAnalyseImpl::DonneNoArbrePourChangementAmbiguite;
    using ResAnalyseImpl::DonneNoArbres;
    using ResAnalyseImpl::DonneNoArbresPourNoGraphie;
    using ResAnalyseImpl::DonneNoGraphiePourNoArbre;
    using ResAnalyseImpl::EstAmbigAvecOrig;
    using ResAnalyseImpl::EstPremierJetonPourArbre;
    using ResAnalyseImpl::NoArbreEstValide;
    using ResAnalyseImpl::TrouveEtendueJetonsPourArbre;
    using ResAnalyseImpl::TrouveNoArbrePourNoAnalyse;
    using ResAnalyseImpl::AAuMoinsUneErreur;
    using ResAnalyseImpl::ACorrectionsLingPourNoGraphie;
    using ResAnalyseImpl::AErreursLingPourNoGraphie;

    // The module's answer to whether all trees are offered.
    bool reglRapide = true;
    bool ReglRapideAmbig() override { return reglRapide; }
    using ResAnalyseImpl::ReglRapideAmbig;

    // The module's prisms of a unit: (token, tree, written form, prism).
    std::function<std::vector<IdPrisme>(int, int, bool, IdPrisme)> filtres;
    void DonneFiltresPourArbre(int jeton, int arbre, bool formeEcrite, IdPrisme prisme, std::vector<IdPrisme> &sortie,
                               correcteur::analyse::InclureMotsIgnores) const override
    {
        if (filtres) {
            auto const ids = filtres(jeton, arbre, formeEcrite, prisme);
            sortie.insert(sortie.end(), ids.begin(), ids.end());
        }
    }

    // ---- Layout ----
    // The finalised trees; ok[i] is the validity of tree i (all valid when
    // not given). The current and default trees become 0.
    void Arbres(std::vector<std::string> const &description, std::vector<bool> ok = {})
    {
        nbAnalyses = static_cast<int>(description.size());
        infos.assign(description.size(), InfoArbre{});
        tables.assign(description.size(), {});
        for (std::size_t a = 0; a < description.size(); ++a) {
            tables[a] = Unites(description[a]);
            infos[a].affiches = tables[a].data();
            infos[a].arbreOK = ok.empty() || ok[a];
        }
        infosArbres = infos.data();
        ambigs.assign(static_cast<std::size_t>(jetonFin - jetonDebut), nullptr);
        infosAmbig = ambigs.data();
        noArbreCourant = noArbreInitial = 0;
    }

    // Trees under construction, as the analyser leaves them for the choice of
    // the default tree.
    std::vector<GraPhrase *> ArbresEnConstruction(std::vector<std::string> const &description)
    {
        InitTas();
        std::vector<GraPhrase *> arbres;
        for (std::string const &d : description) {
            auto *g = new (PreteTasTemp()) GraPhrase(PreteTasTemp(), jetonDebut, jetonFin);
            std::vector<Affiche *> const unites = Unites(d);
            for (int j = jetonDebut; j < jetonFin; ++j)
                g->MetsAffiche(j, unites[static_cast<std::size_t>(j - jetonDebut)]);
            AjouteAnalyse(g);
            arbres.push_back(g);
        }
        return arbres;
    }

    // The ambiguity record of a token: its domains, and the domains of the
    // valid trees when given.
    void Ambig(int jeton, std::vector<std::vector<int>> const &domaines,
               std::vector<std::vector<int>> const &valides = {})
    {
        InfoAmbig &a = stockAmbig.emplace_back();
        a.domaines = Domaines(domaines);
        a.domainesValides = valides.empty() ? nullptr : Domaines(valides);
        ambigs[static_cast<std::size_t>(jeton - jetonDebut)] = &a;
    }

    // Makes the unit of the token in the tree a unit of several words, each
    // given by its tokens [first, end).
    void Mots(int arbre, int jeton, std::vector<std::pair<int, int>> const &mots)
    {
        Affiche *unite = DonneAffiche(jeton, arbre);
        auto &tableau = stockMotsAffiche.emplace_back(mots.size());
        for (std::size_t i = 0; i < mots.size(); ++i) {
            tableau[i].jeton = mots[i].first;
            tableau[i].jetonFin = mots[i].second;
            tableau[i].lgOrig = 10 + static_cast<int>(i);
            tableau[i].lgCorrigee = 20 + static_cast<int>(i);
            tableau[i].infoMot = &stockMots.emplace_back();
        }
        unite->fonction = nullptr;
        unite->mots = tableau.data();
        unite->nbMots = static_cast<int>(mots.size());
    }

    // The word of a one-word unit, or word i of a unit of several words.
    MotEssai &Mot(int arbre, int jeton, int i = 0)
    {
        Affiche *unite = DonneAffiche(jeton, arbre);
        if (unite->EstUnMot())
            return static_cast<MotEssai &>(*unite->DonneInfoMotUnique());
        return static_cast<MotEssai &>(*unite->DonneMotsAffiche()[i].infoMot);
    }

    void Courant(int arbre) { noArbreCourant = arbre; }
    void Initial(int arbre) { noArbreInitial = arbre; }
    void Indicateurs(uint32_t bits) { indicateurs = bits; }
    void ContientDialogueArbre(int arbre, bool c) { infos[static_cast<std::size_t>(arbre)].contientDialogue = c; }
    void Bornes(int arbre, std::vector<BornePrisme *> bornes)
    {
        bornesArbres.push_back(std::move(bornes));
        infos[static_cast<std::size_t>(arbre)].bornesPrisme = bornesArbres.back().data();
        infos[static_cast<std::size_t>(arbre)].nbBornesPrisme = static_cast<int>(bornesArbres.back().size());
    }
    void Ruptures(std::vector<BornePrisme *> bornes)
    {
        tableRuptures = std::move(bornes);
        ruptures = tableRuptures.data();
        nbRuptures = static_cast<int>(tableRuptures.size());
    }
    bool CacheAffichesPlein() const { return affichesArbreCourant.has_value(); }
    bool CacheIncoherencesPlein() const { return incoherencesArbreCourant.has_value(); }

private:
    std::vector<Affiche *> Unites(std::string const &d)
    {
        std::vector<Affiche *> unites(static_cast<std::size_t>(jetonFin - jetonDebut), nullptr);
        for (std::size_t i = 0; i < d.size() && i < unites.size(); ++i) {
            if (d[i] == '.')
                continue;
            if (i > 0 && d[i] == d[i - 1]) {
                unites[i] = unites[i - 1];
                continue;
            }
            AfficheEssai &a = stockUnites.emplace_back(std::islower(static_cast<unsigned char>(d[i])) != 0);
            a.fonction = Affiche::kSansFonction;
            a.mots = static_cast<InfoMotImpl *>(&stockMots.emplace_back());
            unites[i] = &a;
        }
        return unites;
    }

    Liste *Domaines(std::vector<std::vector<int>> const &domaines)
    {
        Liste &liste = stockListes.emplace_back(static_cast<Tas *>(nullptr));
        for (auto const &d : domaines) {
            Liste &domaine = stockListes.emplace_back(static_cast<Tas *>(nullptr));
            for (int arbre : d)
                domaine.Ajoute(reinterpret_cast<void *>(static_cast<std::uintptr_t>(arbre)));
            liste.Ajoute(&domaine);
        }
        return &liste;
    }

    std::deque<AfficheEssai> stockUnites;
    std::deque<MotEssai> stockMots;
    std::deque<std::vector<MotAffiche>> stockMotsAffiche;
    std::deque<Liste> stockListes;
    std::deque<InfoAmbig> stockAmbig;
    std::vector<std::vector<Affiche *>> tables;
    std::vector<InfoArbre> infos;
    std::vector<InfoAmbig *> ambigs;
    std::deque<std::vector<BornePrisme *>> bornesArbres;
    std::vector<BornePrisme *> tableRuptures;
};

// A sentence of plain tokens and its root segment, cut by optional daughters.
struct PhraseEssai {
    explicit PhraseEssai(std::u16string_view description, std::vector<std::pair<int, int>> const &filles = {},
                         ControleurPhrase *controleur = nullptr)
        : phrase(fixture::ConstructeurPhrase(description).Controleur(controleur).Construis())
    {
        racine = std::make_unique<SegmentEssai>(phrase.get(), 0, phrase->NbJetons());
        for (auto const &[debut, fin] : filles)
            racine->AjouteFille(new SegmentEssai(phrase.get(), debut, fin, eTypeSegmentEntreIntrons));
        racine->CalculeIntervalles();
    }
    Segment *Fille(std::size_t i) const { return (*racine->DonneFilles())[i]; }

    std::shared_ptr<fixture::PhraseConstruite> phrase;
    std::unique_ptr<SegmentEssai> racine;
};

} // namespace essai
