// The converter of stored definitions into the definitions article: the tree of
// levels, the formulations, the synonymic variants and their groups, the
// variants note's shares, the header data, and damaged data.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libparlance/engine/DonneesHomophones.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/articles/XMLConvertisseurOuvrageML.h"
#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"
#include "libparlance/readers/DonneesDefinitionsML.h"
#include "libparlance/tests/definitions/EnregistrementsEnMemoire.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "modules/common/multilingue/DefinitionsCommun.h"

namespace {

using namespace essai_definitions;
using outils_definitions::S;
using Gen = XMLGenerateurDefinitionsImpl;
using Conv = XMLConvertisseurDefinitionsML;

class Def : public StructureDefML {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return Code(); }
    nbk::CodeHuffmanCalculUniChaine *DonneCalculCode() const override { return nullptr; }
    void EcrisPropre(nbk::FluxSortie &) const override {}
    void LisPropre(nbk::FluxEntree &) override {}
    Def &Formulation(char const *texte, uint8_t affichage = 0, std::vector<uint16_t> marques = {})
    {
        auto f = std::make_shared<ChMarques>();
        f->Chaine = N(texte);
        f->Affichage = affichage;
        for (uint16_t m : marques)
            f->Marques.Ajoute(m);
        Formulations.Ajoute(f);
        return *this;
    }
    Def &VarSyn(uint32_t noMot, std::vector<uint16_t> marques = {})
    {
        StructureDefVarSyn v;
        v.NoMot = noMot;
        for (uint16_t m : marques)
            v.Marques.Ajoute(m);
        VarSyns.Ajoute(v);
        return *this;
    }
};

// Definitions held in memory, over a one-byte file.
class Donnees : public DonneesDefinitionsML {
public:
    explicit Donnees(UniChemin const &chemin) : DonneesDefinitionsML(chemin) {}
    std::shared_ptr<StructureDefsMotML> DonneStructureDefsMot(unsigned noMot) override
    {
        auto t = mots.find(noMot);
        return t != mots.end() ? t->second : nullptr;
    }
    std::shared_ptr<StructureDefML> DonneStructureDef(uint64_t cle) override
    {
        auto t = defs.find(cle);
        return t != defs.end() ? t->second : nullptr;
    }
    Def &Ajoute(uint64_t cle, char const *texte, std::vector<uint64_t> sous = {})
    {
        auto d = std::make_shared<Def>();
        d->Texte = N(texte);
        d->NoSens = static_cast<uint32_t>(cle * 100);
        for (uint64_t s : sous)
            d->IdsSousDefinitions.Ajoute(s);
        defs[cle] = d;
        return *d;
    }
    DefsMot &Mot(unsigned noMot, std::vector<uint64_t> definitions = {})
    {
        auto m = std::make_shared<DefsMot>();
        for (uint64_t d : definitions)
            m->IdsDefinitions.Ajoute(d);
        mots[noMot] = m;
        return *m;
    }
    std::map<unsigned, std::shared_ptr<StructureDefsMotML>> mots;
    std::map<uint64_t, std::shared_ptr<StructureDefML>> defs;
};

class Mot : public fixture::MotResultatImplNeutre {
public:
    Mot(int32_t no, UniChaine forme, bool locution)
        : MotResultatImplNeutre(no, no, forme, 1, UniChaine(), UniChaine(), typeMotRes(), nbk::ChaineN(),
                                nullptr),
          forme(std::move(forme)), locution(locution)
    {
    }
    UniChaine FormeCanonique() const override { return forme; }
    UniChaine ChaineMot() const override { return tapee.EstVide() ? forme : tapee; }
    eLangue DonneLangue() const override { return langue; }
    bool EstLocution() const override { return locution; }
    uint32_t MasqueFormat() const override { return masque; }
    int32_t DonneFreqTotaleDuMot() const override { return frequence; }
    UniChaine DonneFragmentEncoday(bool) const override { return UniChaine(u"#") + FormeCanonique(); }
    InterfaceRovavo_MotResultat *Clone() const override { return new Mot(*this); }
    UniChaine forme;
    UniChaine tapee;
    eLangue langue = eLangue::Anglais;
    bool locution;
    uint32_t masque = 0;
    int32_t frequence = 0;
};

// A language's converter with its words (number -> form, locution) and marks
// (number -> the mark of that number) held here.
class Convertisseur : public XMLConvertisseurDefinitionsML, public XMLConvertisseurOuvrageML {
public:
    Convertisseur(MotResultatImpl *mot, Gen *gen, Donnees *donnees)
        : XMLConvertisseurOuvrageML(&mot, nullptr, nullptr), donnees(donnees)
    {
        XMLConvertisseurDefinitionsML::generateur = gen;
    }
    ContextePerso *DonneContexte() override { return contexteConv; }
    InterfaceRovavo_MotResultat *CreeMotResultat(unsigned noMot) override
    {
        auto t = mots.find(noMot);
        if (t == mots.end())
            return nullptr;
        auto *m = new Mot(static_cast<int32_t>(noMot), UniChaine(t->second.first), t->second.second);
        return m;
    }
    DonneesDefinitionsML *DonneDonneesDefinitions() override { return donnees; }
    Marque DonneMarque(uint16_t no) override
    {
        Marque m;
        m.noMarque = no;
        m.explication = UniChaine(std::u16string(1, static_cast<char16_t>(u'a' + no - 1)));
        return m;
    }
    int DonneLangue() override { return langue; }
    std::vector<AlerteMot> DonneAlertesMot(MotResultatImpl const *) override { return alertes; }
    DonneesHomophones const *DonneHomophones() override { return homophones.get(); }
    std::vector<UniChaine> DonneFormesHomophone(int32_t noMot, uint8_t, uint8_t) override
    {
        auto t = formesHomophones.find(noMot);
        return t != formesHomophones.end() ? t->second : std::vector<UniChaine>{};
    }
    UniChaine DonneEtiquetteHomophone(uint8_t etiquette) override
    {
        return etiquette ? UniChaine(u"verbe") : UniChaine();
    }
    std::vector<uint32_t> DonneFlexionsMot(MotResultatImpl const *) override { return flexionsTapees; }
    bool TrouveMotDansDefinitions(int32_t) override { return dansDefinitions; }
    bool ApparaitDansMotsComposes(int32_t) override { return dansComposes; }
    uint64_t DonneFrequenceUsage(InterfaceRovavo_MotResultat const *mot) override
    {
        auto t = frequences.find(mot->NoMot());
        return t != frequences.end() ? t->second : 0;
    }
    int32_t DonneRangFrequence(InterfaceRovavo_MotResultat const *) override { return rang; }
    void TraiteTexte(UniChaine &texte) override { texte.Remplace(UniChaine(u"~"), UniChaine(u"chose")); }
    void ConstruitMenuRechercheRapide() override
    {
        journal += "menu ";
        XMLConvertisseurDefinitionsML::ConstruitMenuRechercheRapide();
    }
    void RemplisNotes() override
    {
        journal += "notes ";
        XMLConvertisseurDefinitionsML::RemplisNotes();
    }
    void ApresRegroupement() override { journal += "regroupement "; }
    void ConstruitLienWikipediaLocutionsAugmentees() override { journal += "wikipedia "; }

    std::map<unsigned, std::pair<std::u16string, bool>> mots;
    std::map<int32_t, uint64_t> frequences;
    Donnees *donnees;
    int langue = 1;
    ContextePerso *contexteConv = nullptr;
    std::vector<AlerteMot> alertes;
    std::unique_ptr<DonneesHomophones> homophones;
    std::map<int32_t, std::vector<UniChaine>> formesHomophones;
    std::vector<uint32_t> flexionsTapees;
    bool dansDefinitions = false;
    bool dansComposes = false;
    int32_t rang = 0;
    std::string journal;

    void CorpsConv() override { XMLConvertisseurDefinitionsML::CorpsConv(); }
};

std::vector<int32_t> NosMarques(Gen::Marques const &marques)
{
    std::vector<int32_t> n;
    for (auto const &m : marques)
        n.push_back(m.noMarque);
    return n;
}

// The shape of a tree of levels: each level's text or title (a note in
// brackets, a plain child after "-", a super-sense in capitals' place as "*"),
// its children in parentheses.
std::string Forme(Conv::ListeNiveaux const &niveaux)
{
    std::string s;
    for (auto const &n : niveaux) {
        if (!s.empty())
            s += ' ';
        if (n->estSuperSens)
            s += '*';
        if (n->estAnnotation)
            s += '[';
        if (n->estLigneTextuelle)
            s += '-';
        s += S(n->titre.EstVide() ? n->texte : n->titre + UniChaine(u":") + n->texte);
        if (n->estAnnotation)
            s += ']';
        if (!n->sousNiveaux.empty())
            s += "(" + Forme(n->sousNiveaux) + ")";
    }
    return s;
}

class ConversionDefinitions : public testing::Test {
protected:
    ConversionDefinitions()
    {
        QFile f(dossier.filePath(QStringLiteral("defs.psi")));
        f.open(QIODevice::WriteOnly);
        f.write("x", 1);
        f.close();
        donnees = std::make_unique<Donnees>(UniChemin(UniChaine(f.fileName())));
        gen.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Anglais, u"bank");
        conv = std::make_unique<Convertisseur>(&vedette, &gen, donnees.get());
        conv->mots[1] = {u"bank", false};
    }
    QTemporaryDir dossier;
    std::unique_ptr<Donnees> donnees;
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    fixture::GenerateurDefinitionsFixture gen{contexte, UniChaine(u"bank"), fixture::ArticleFixture()};
    Mot vedette{1, UniChaine(u"bank"), false};
    std::unique_ptr<Convertisseur> conv;
};

TEST_F(ConversionDefinitions, TreeOrderSuperSensesSectionsThenSenses)
{
    auto &mot = donnees->Mot(1, {20});
    auto super = std::make_shared<SuperSens>();
    super->Titre = N("finance");
    super->IdsDefinitions.Ajoute(1);
    auto sousSection = std::make_shared<Section>();
    sousSection->Titre = N("law");
    sousSection->IdsDefinitions.Ajoute(2);
    super->Sections.Ajoute(sousSection);
    mot.SuperSens.Ajoute(super);
    auto section = std::make_shared<Section>();
    section->Titre = N("river");
    for (uint64_t d : {10, 11, 12})
        section->IdsDefinitions.Ajoute(d);
    mot.Sections.Ajoute(section);
    donnees->Ajoute(1, "institution");
    donnees->Ajoute(2, "deposit");
    donnees->Ajoute(10, "slope");
    donnees->Ajoute(11, "shore");
    donnees->Ajoute(12, "bed");
    Def &d20 = donnees->Ajoute(20, "a row of ~s", {21});
    d20.SousNiveaux.Ajoute(N("plain line"));
    d20.Notes.Ajoute(N("note on ~"));
    donnees->Ajoute(21, "sub");

    Conv::ListeNiveaux niveaux;
    conv->CreeNiveauxDefGenerateur(donnees->mots[1], niveaux, &vedette, &gen);
    EXPECT_EQ(Forme(niveaux), "*finance:(institution law:deposit) river:slope shore bed "
                              "a row of choses(-plain line sub [note on chose])");
    Gen::Niveau const &d = *niveaux.back();
    EXPECT_EQ(d.sousNiveaux.back()->idSensAnnote, 2000) << "a note refers to its sense's translation record";
    EXPECT_EQ(d.sousNiveaux.front()->parent, &d) << "plain children and sub-senses hang under their sense";
    EXPECT_EQ(d.sousNiveaux.back()->parent, nullptr) << "a note level is made without parent";
    EXPECT_TRUE(conv->pileMots.empty());
}

TEST_F(ConversionDefinitions, FormulationsByFormByte)
{
    struct Cas {
        uint8_t affichage;
        char const *texte;
        uint8_t drapeaux;
    };
    Cas const cas[] = {{0, "plain", 0}, {1, "(plain)", 1}, {2, "plain", 2}, {3, "(plain)", 0}, {4, "plain", 0}};
    for (Cas const &c : cas) {
        donnees->defs.clear();
        donnees->Ajoute(5, "x").Formulation("plain", c.affichage, {2});
        Gen::Niveau niveau(nullptr);
        conv->TraiterStructDef(5, &niveau, &vedette);
        ASSERT_EQ(niveau.formulations.size(), 1u);
        EXPECT_EQ(S(niveau.formulations.front().texte), c.texte) << int(c.affichage);
        EXPECT_EQ(niveau.formulations.front().drapeaux, c.drapeaux) << int(c.affichage);
        EXPECT_EQ(NosMarques(niveau.formulations.front().marques), std::vector<int32_t>{2});
    }
}

TEST_F(ConversionDefinitions, VariantsThatRepeatAFormulationAreDropped)
{
    conv->mots[30] = {u"Put Up", false};
    conv->mots[31] = {u"raise", false};
    conv->mots[32] = {u"l'argent", false};
    struct Cas {
        std::vector<char const *> formulations;
        std::vector<uint32_t> variantes;
        std::vector<std::string> restantes;
    };
    Cas const cas[] = {
        {{"a", "b"}, {31}, {}},
        {{"<prep>put</prep> up"}, {30, 31}, {"raise"}},
        {{}, {32, 99, 31}, {"l\u2019argent", "raise"}},
    };
    for (Cas const &c : cas) {
        donnees->defs.clear();
        Def &d = donnees->Ajoute(5, "x");
        for (char const *f : c.formulations)
            d.Formulation(f);
        for (uint32_t v : c.variantes)
            d.VarSyn(v);
        Gen::Niveau niveau(nullptr);
        conv->TraiterStructDef(5, &niveau, &vedette);
        std::vector<std::string> restantes;
        for (auto const &v : niveau.variantesSynonymiques)
            restantes.push_back(S(v.texte));
        EXPECT_EQ(restantes, c.restantes);
        EXPECT_TRUE(niveau.aVariantesSynonymiques);
    }
}

TEST_F(ConversionDefinitions, LocutionVariantGroupsByMarks)
{
    auto variante = [](int32_t no, std::vector<int32_t> marques) {
        Gen::VarianteSynonymique v;
        v.numero = no;
        v.texte = UniChaine(std::u16string(1, static_cast<char16_t>(u'0' + no)));
        for (int32_t m : marques) {
            Gen::Marque mq;
            mq.noMarque = m;
            v.marques.push_back(mq);
        }
        return v;
    };
    Gen::Locution loc;
    for (auto const &v : {variante(1, {1, 2}), variante(2, {2}), variante(3, {1, 2}), variante(4, {})})
        loc.niveau->variantesSynonymiques.push_back(v);
    Conv::RegroupeVarSyn(&loc);
    EXPECT_TRUE(loc.niveau->variantesSynonymiques.empty());
    std::vector<std::pair<std::vector<int32_t>, std::string>> groupes;
    for (auto const &g : loc.groupesVarSyn) {
        std::string textes;
        for (auto const &e : g.variantes)
            textes += S(e.texte);
        groupes.emplace_back(NosMarques(g.marques), textes);
    }
    using G = std::pair<std::vector<int32_t>, std::string>;
    EXPECT_EQ(groupes, (std::vector<G>{G{{}, "4"}, G{{2}, "2"}, G{{1, 2}, "13"}}));

    // One sense: the mark shared by every group moves onto the sense, whose
    // own marks it replaces.
    Gen::Locution mono;
    mono.niveau->AjouteSousNiveau().marques = variante(0, {3}).marques;
    for (auto const &v : {variante(1, {1, 2}), variante(2, {1, 3})})
        mono.niveau->variantesSynonymiques.push_back(v);
    Conv::RegroupeVarSyn(&mono);
    Conv::PlaceMarquesLocutionMonosemique(&mono);
    EXPECT_EQ(NosMarques(mono.niveau->sousNiveaux.front()->marques), std::vector<int32_t>{1});
    EXPECT_EQ(NosMarques(mono.groupesVarSyn.front().marques), std::vector<int32_t>{2});
    EXPECT_EQ(NosMarques(mono.groupesVarSyn.back().marques), std::vector<int32_t>{3});
}

TEST_F(ConversionDefinitions, ConsecutiveSensesWithTheSameFormulationsAreGrouped)
{
    auto sens = [](char const *texte, char const *formulation, bool variantes, std::vector<int32_t> marques) {
        auto n = std::make_unique<Gen::Niveau>(nullptr);
        n->texte = UniChaine(N(texte));
        if (formulation) {
            Gen::ChMarque f;
            f.texte = UniChaine(N(formulation));
            n->formulations.push_back(f);
        }
        n->aVariantesSynonymiques = variantes;
        for (int32_t m : marques) {
            Gen::Marque mq;
            mq.noMarque = m;
            n->marques.push_back(mq);
        }
        return n;
    };
    Conv::ListeNiveaux niveaux;
    niveaux.push_back(sens("one", "f", true, {1, 2}));
    niveaux.push_back(sens("two", "f", true, {1}));
    niveaux.push_back(sens("three", "f", true, {1, 3}));
    niveaux.push_back(sens("four", "f", false, {}));
    niveaux.push_back(sens("five", "f", true, {}));
    niveaux.push_back(sens("six", "g", true, {}));
    Conv::RegrouperDefsFormulationsIdentiques(niveaux);
    EXPECT_EQ(Forme(niveaux), "(One Two Three) four five six");
    Gen::Niveau const &groupe = *niveaux.front();
    EXPECT_EQ(S(groupe.formulations.front().texte), "f");
    EXPECT_EQ(NosMarques(groupe.marques), std::vector<int32_t>{1});
    std::vector<std::vector<int32_t>> restantes;
    for (auto const &enfant : groupe.sousNiveaux) {
        restantes.push_back(NosMarques(enfant->marques));
        EXPECT_TRUE(enfant->formulations.empty());
        EXPECT_EQ(enfant->parent, &groupe);
    }
    EXPECT_EQ(restantes, (std::vector<std::vector<int32_t>>{{2}, {}, {3}}));
}

TEST_F(ConversionDefinitions, VariantsNoteShares)
{
    struct Cas {
        char const *nom;
        uint64_t frequenceMot;
        uint64_t frequences[2];
        bool variantesLocutions;
        std::vector<std::pair<std::string, int32_t>> attendus;
    };
    using P = std::pair<std::string, int32_t>;
    Cas const cas[] = {
        {"halves", 2, {1, 1}, false, {P{"bank", 50}, P{"bench", 25}, P{"shore", 25}}},
        {"zero frequency", 2, {1, 0}, false, {}},
        {"locution among simple words", 2, {1, 1}, true, {}},
        // A 32-bit total would wrap and give negative shares.
        {"large frequencies", 3000000000u, {3000000000u, 6000000000u}, false,
         {P{"shore", 50}, P{"bank", 25}, P{"bench", 25}}},
    };
    for (Cas const &c : cas) {
        gen.variante2 = Gen::VarianteGlobale();
        conv->mots[41] = {u"shore", false};
        conv->mots[40] = {u"bench", c.variantesLocutions};
        conv->frequences = {{1, c.frequenceMot}, {40, c.frequences[0]}, {41, c.frequences[1]}};
        auto structure = std::make_shared<DefsMot>();
        structure->NosAtomes.Ajoute(41);
        structure->NosAtomes.Ajoute(1);
        donnees->Mot(41).NosAtomes.Ajoute(40);
        conv->structureMot = structure;
        conv->RemplisNoteVarianteSynonymiqueMot();
        std::vector<std::string> lignes;
        for (auto const &l : gen.variante2.textes)
            lignes.push_back(S(l.texte));
        EXPECT_EQ(lignes, (std::vector<std::string>{"shore", "bench"})) << c.nom << ": the word itself is no line";
        std::vector<P> obtenus;
        for (auto const &v : gen.variante2.variantes)
            obtenus.emplace_back(S(v.formes[0]), v.pourcentage);
        EXPECT_EQ(obtenus, c.attendus) << c.nom;
        EXPECT_EQ(gen.variante2.type, c.attendus.empty() ? 0 : 2) << c.nom;
    }
}

TEST_F(ConversionDefinitions, BodyStepsHeaderAndHiddenContent)
{
    donnees->Mot(1, {5});
    donnees->Ajoute(5, "a slope");
    conv->structureMot = donnees->mots[1];
    conv->structureMot->Indicateurs[0] = 2;
    vedette.frequence = 40;
    conv->rang = 120;
    conv->CorpsConv();
    EXPECT_EQ(conv->journal, "regroupement menu notes wikipedia ");
    EXPECT_EQ(gen.definitions.size(), 1u);
    EXPECT_TRUE(gen.sansSectionDefinitions);
    EXPECT_FALSE(gen.precisionsForcees);
    EXPECT_TRUE(gen.aFrequence);
    EXPECT_TRUE(gen.aRangFrequence);
    EXPECT_EQ(gen.frequenceIndice, 40);
    EXPECT_TRUE(gen.aComplements);

    // Format bit 4: no senses, menu or notes; a frequency of rank 0 is hidden.
    fixture::GenerateurDefinitionsFixture autre{contexte, UniChaine(u"bank"), fixture::ArticleFixture()};
    autre.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Anglais, u"bank");
    Convertisseur masque(&vedette, &autre, donnees.get());
    masque.structureMot = donnees->mots[1];
    vedette.masque = 4;
    masque.rang = 0;
    masque.CorpsConv();
    EXPECT_EQ(masque.journal, "wikipedia ");
    EXPECT_TRUE(autre.definitions.empty());
    EXPECT_TRUE(autre.sansLocutionsEtSections);
    EXPECT_FALSE(autre.aFrequence);
    EXPECT_FALSE(autre.aComplements);
}

TEST_F(ConversionDefinitions, DamagedDefinitionsStayBounded)
{
    // A definition listed as its own sub-definition, and a missing one.
    donnees->Ajoute(7, "loop", {7, 8});
    Gen::Niveau niveau(nullptr);
    conv->TraiterStructDef(7, &niveau, &vedette);
    int profondeur = 0;
    for (Gen::Niveau const *n = &niveau; !n->sousNiveaux.empty(); n = n->sousNiveaux.front().get())
        ++profondeur;
    EXPECT_LE(profondeur, Conv::kProfondeurMaximale);
    EXPECT_GT(profondeur, 1);
    Gen::Niveau manquant(nullptr);
    conv->TraiterStructDef(8, &manquant, &vedette);
    EXPECT_TRUE(manquant.texte.EstVide());
    EXPECT_TRUE(manquant.sousNiveaux.empty());
}

TEST_F(ConversionDefinitions, LocutionCandidatesAndSenses)
{
    conv->mots[50] = {u"break the bank", true};
    conv->mots[51] = {u"go for broke", true};
    conv->mots[52] = {u"bankrupt", false};
    auto &loc = donnees->Mot(50, {60});
    loc.NosAtomes.Ajoute(51);
    loc.NosAtomes.Ajoute(52);
    loc.Marques.Ajoute(4);
    donnees->Ajoute(60, "to ruin").Exemples.Ajoute(N("it broke the bank"));
    donnees->Mot(51, {61});
    donnees->Ajoute(61, "to risk all").Exemples.Ajoute(N("they went for broke"));
    std::unique_ptr<Gen::Locution> locution = conv->CreeNiveauLocution(50);
    ASSERT_TRUE(locution);
    EXPECT_EQ(locution->noMot, 50u);
    EXPECT_EQ(Forme(locution->niveau->sousNiveaux), "to ruin");
    std::vector<std::string> textes;
    for (auto const &g : locution->groupesVarSyn)
        for (auto const &e : g.variantes)
            textes.push_back(S(e.texte));
    EXPECT_EQ(textes, (std::vector<std::string>{"go for broke", "break the bank"}))
        << "a simple word is no locution variant; groups with fewer marks come first";
    std::vector<std::string> exemples;
    for (auto const &e : locution->niveau->sousNiveaux.front()->exemples)
        exemples.push_back(S(e.texte));
    EXPECT_EQ(exemples, (std::vector<std::string>{"it broke the bank", "they went for broke"}))
        << "the sense's own examples plus those the variant with as many senses lends";
    EXPECT_TRUE(conv->pileMots.empty());

    // Without a word result the locution keeps its variant candidates only.
    conv->mots.erase(50);
    std::unique_ptr<Gen::Locution> seule = conv->CreeNiveauLocution(50);
    EXPECT_TRUE(seule->niveau->sousNiveaux.empty());
    EXPECT_EQ(seule->niveau->variantesSynonymiques.size(), 1u);
}

// ---- Notes ----

TEST_F(ConversionDefinitions, AlertNoteFirstRuleEscaped)
{
    struct Cas {
        eLangue langue;
        bool remplacement;
        bool correction;
        char const *attendu;
    };
    Cas const cas[] = {
        {eLangue::Francais, false, false,
         "Voir la <lien_alerte identAlerte=\"a&quot;&lt;1\" identDico=\"d&amp;1\">règle personnelle</lien_alerte> "
         "sur ce mot…"},
        {eLangue::Anglais, true, true,
         "A <lien_alerte identAlerte=\"a&quot;&lt;1\" identDico=\"d&amp;1\">custom rule</lien_alerte> recommends "
         "replacing this word with <mot_alerte fragment=\"#r&lt;b&gt;\" idMot=\"{1}\" idMotFlexion=\"{3}\">r&lt;b&gt;"
         "</mot_alerte>."},
        {eLangue::Anglais, true, false,
         "A <lien_alerte identAlerte=\"a&quot;&lt;1\" identDico=\"d&amp;1\">custom rule</lien_alerte> recommends "
         "replacing this word with javascript:&lt;x&gt;."},
    };
    contexte.localisationPartagee->AjouteDomaine("LingL", ":/fichiers/Libparlance_ling_");
    conv->contexteConv = &contexte;
    for (Cas const &c : cas) {
        gen.listesNotes[Conv::kListeNotes].clear();
        gen.aComplements = false;
        vedette.langue = c.langue;
        Conv::AlerteMot premiere;
        premiere.idUnique = N("a\"<1");
        premiere.identDico = N("d&1");
        premiere.aRemplacement = c.remplacement;
        if (c.correction)
            premiere.correction = std::make_shared<Mot>(9, UniChaine(u"r<b>"), false);
        premiere.texteRemplacement = UniChaine(u"javascript:<x>");
        Conv::AlerteMot seconde;
        seconde.idUnique = N("b2");
        conv->alertes = {premiere, seconde};
        conv->RemplisNotes();
        auto const &notes = gen.listesNotes[Conv::kListeNotes];
        ASSERT_EQ(notes.size(), 1u) << "only the first rule gets a note";
        UniChaine attendu = UniChaine(N(c.attendu));
        if (c.correction) {
            attendu.Remplace(UniChaine(u"{1}"), premiere.correction->DonneClePrimaire(kClePrimaireMot));
            attendu.Remplace(UniChaine(u"{3}"), premiere.correction->DonneClePrimaire(kClePrimaireFormeFlechie));
        }
        EXPECT_EQ(S(notes.front().texte), S(attendu));
        EXPECT_EQ(outils_definitions::ErreurXML(notes.front().texte), "");
        EXPECT_TRUE(gen.aComplements);
    }
    gen.listesNotes[Conv::kListeNotes].clear();
    gen.aComplements = false;
    conv->alertes.clear();
    conv->RemplisNotes();
    EXPECT_TRUE(gen.listesNotes[Conv::kListeNotes].empty());
    EXPECT_FALSE(gen.aComplements);
}

class NotesHomonymes : public ConversionDefinitions {
protected:
    // Phonetic number 7 sounds like words 2, 3 and 4; number 8 like word 5;
    // number 9 (the typed plural's) like word 6. The word is number 1.
    void Ecris(std::vector<uint8_t> positions = {0, 0, 0})
    {
        EcrivainDonneesHomophones ecrivain;
        nbk::ListeT<DonneesHomophones::Homophone> sept;
        for (int i = 0; i < 3; ++i)
            sept.Ajoute({2 + i, 0, positions[i], 0, false});
        ecrivain.AjoutePhonetique(7, sept);
        nbk::ListeT<DonneesHomophones::Homophone> huit;
        huit.Ajoute({5, 0, 0, 1, false});
        huit.Ajoute({1, 0, 0, 0, false});
        ecrivain.AjoutePhonetique(8, huit);
        nbk::ListeT<DonneesHomophones::Homophone> neuf;
        neuf.Ajoute({6, 0, 0, 0, false});
        ecrivain.AjoutePhonetique(9, neuf);
        DonneesHomophones::HomophonesParFlexion flexions;
        flexions.Ajoute({DonneesHomophones::Flexion{1, 0}, {7, 8}});
        flexions.Ajoute({DonneesHomophones::Flexion{2, 0}, {9}});
        ecrivain.AjouteMot(1, flexions);
        nbk::TamponMemoire tampon;
        ecrivain.Ecris(tampon);
        QFile f(dossier.filePath(QStringLiteral("homophones.psi")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()), qint64(tampon.Taille()));
        f.close();
        conv->homophones = std::make_unique<DonneesHomophones>(UniChaine(f.fileName()));
        conv->formesHomophones = {{2, {UniChaine(u"ver")}},
                                  {3, {UniChaine(u"verre")}},
                                  {4, {UniChaine(u"vers"), UniChaine(u"vair")}},
                                  {5, {UniChaine(u"vert")}},
                                  {6, {UniChaine(u"verts")}}};
        conv->mots[2] = {u"ver", false};
    }
    std::map<std::string, std::string> Notes()
    {
        std::map<std::string, std::string> n;
        for (auto const &[titres, items] : gen.notesParTitres) {
            std::string t;
            for (auto const &item : items)
                t += S(item.forme) + S(item.separateur);
            n[S(titres.pluriel)] = t;
        }
        return n;
    }
};

TEST_F(NotesHomonymes, SeparatorsByLanguageAndTypedForm)
{
    using M = std::map<std::string, std::string>;
    struct Cas {
        int langue;
        char16_t const *tapee;
        M attendu;
    };
    Cas const cas[] = {
        {1, u"", M{{"Homophones", "ver, verre ou vers; vert; "}}},
        {2, u"", M{{"Homophones", "ver, verre or vers; vert; "}}},
        {1, u"VERT", M{{"Homophones", "ver, verre ou vers; vert; "}}},
        {1, u"verts", M{{"Homophones", "ver, verre ou vers; vert; "}, {"Homophones de <i>verts</i>", "verts; "}}},
        {2, u"verts", M{{"Homophones", "ver, verre or vers; vert; "}, {"Homophones of <i>verts</i>", "verts; "}}},
    };
    for (Cas const &c : cas) {
        Ecris();
        gen.notesParTitres.clear();
        gen.nbDifficultes = 0;
        conv->langue = c.langue;
        vedette.forme = UniChaine(u"vert");
        vedette.tapee = UniChaine(c.tapee);
        conv->flexionsTapees = {2, 0xFF, 1};
        conv->RemplisNotesHomonymes();
        EXPECT_EQ(Notes(), c.attendu) << c.langue << S(UniChaine(c.tapee));
        EXPECT_EQ(gen.nbDifficultes, 1);
    }
    auto const &premier = gen.notesParTitres.begin()->second.front();
    EXPECT_EQ(S(premier.fragment), "#ver") << "a homophone links to its own article";
    EXPECT_EQ(S(premier.ponctuation), ".");
    EXPECT_TRUE(gen.notesParTitres.begin()->second.back().fragment.EstVide()) << "no word result: no link data";
}

TEST_F(NotesHomonymes, FormIndexBeyondTheFormsIsSkipped)
{
    Ecris({0, 5, 1});
    vedette.forme = UniChaine(u"vert");
    conv->RemplisNotesHomonymes();
    EXPECT_EQ(Notes(), (std::map<std::string, std::string>{{"Homophones", "ver, vair; vert; "}}))
        << "the damaged record is left out, the others stay";
}

TEST_F(NotesHomonymes, MorphologyHomophonesSortedOnce)
{
    Ecris({0, 0, 0});
    conv->formesHomophones[3] = {UniChaine(u"ver")};
    auto morpho = std::make_shared<Gen::Morphologie>(UniChaine(u"vert"), nullptr, 0, 1, 0);
    conv->RemplisHomophonesDeMorpho(morpho);
    std::vector<std::string> formes;
    for (auto const &h : morpho->homophones)
        formes.push_back(S(h.motHomophone) + "/" + S(h.regionHomophone) + "/" + std::to_string(h.idMotHomophone));
    EXPECT_EQ(formes, (std::vector<std::string>{"ver//7", "vers//7", "vert/verbe/8"}));
    auto autre = std::make_shared<Gen::Morphologie>(UniChaine(u"verte"), nullptr, 0, 3, 0);
    conv->RemplisHomophonesDeMorpho(autre);
    EXPECT_TRUE(autre->homophones.EstVide()) << "no inflection of that number";
}

// ---- Quick-search menu ----

class MenuRecherche : public ConversionDefinitions {
protected:
    void SetUp() override
    {
        fixture::EnregistreModulesFixture();
        ReconstruisCataloguesCriteresPourTests();
        conv->contexteConv = &contexte;
    }
    void TearDown() override
    {
        fixture::RetireModulesFixture();
        ReconstruisCataloguesCriteresPourTests();
    }
    std::vector<int> Types()
    {
        std::vector<int> t;
        for (auto const &e : gen.recherchesRapides)
            t.push_back(e.type);
        return t;
    }
};

TEST_F(MenuRecherche, EntriesInOrderWithQueriesThatReadBack)
{
    conv->ConstruitMenuRechercheRapide();
    EXPECT_TRUE(gen.recherchesRapides.empty()) << "nothing found, signalled or compound: no entry";

    conv->dansDefinitions = true;
    conv->dansComposes = true;
    conv->aTraductionsSignalees = true;
    conv->ConstruitMenuRechercheRapide();
    EXPECT_EQ(Types(), (std::vector<int>{Gen::rrDefinitionContient, Gen::rrTraduitPar, Gen::rrMotComposeAvec}));
    ASSERT_EQ(gen.recherchesRapides.size(), 3u);
    EXPECT_EQ(S(gen.recherchesRapides.front().nom), "Définition contient");
    EXPECT_EQ(S(gen.recherchesRapides.front().nomAbregay), "Contient");
    for (auto const &e : gen.recherchesRapides) {
        EXPECT_EQ(S(e.mot), "bank");
        ASSERT_FALSE(e.lien.EstVide()) << e.type;
        CritereRechercheAvancee::TableOptionsRequete options;
        CritereRechercheAvancee::TableOptionsAffichage affichage;
        auto relue = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(e.lien, options, affichage);
        ASSERT_TRUE(relue) << e.type;
        EXPECT_EQ(S(relue->SerialiseDansChaineAvecOptions(options, affichage)), S(e.lien)) << e.type;
        if (e.type == Gen::rrTraduitPar)
            EXPECT_FALSE(options.Contient(rdico::BitsLanguesActives))
                << "no active language besides the word's: the query names none";
        else
            EXPECT_EQ(options.ValeurPour(rdico::BitsLanguesActives), uint64_t{1} << int(eLangue::Anglais)) << e.type;
    }

    gen.recherchesRapides.clear();
    Mot autre{2, UniChaine(u"river"), false};
    conv->pileMots = {&autre, &vedette};
    conv->ConstruitMenuRechercheRapide();
    EXPECT_TRUE(gen.recherchesRapides.empty()) << "a nested conversion gets no menu";
}

TEST_F(MenuRecherche, AnagramQueryOfTheFormWithoutMarkup)
{
    auto morpho = std::make_shared<Gen::Morphologie>(UniChaine(u"<b>ba</b>nk"), nullptr, 0, 1, 0);
    UniChaine const lien = conv->ChaineSerialiseRAAnagrammes(morpho);
    EXPECT_NE(lien.Texte().find(u"bank"), std::u16string::npos) << S(lien);
    EXPECT_EQ(lien.Texte().find(u"<b>"), std::u16string::npos) << S(lien);
    EXPECT_FALSE(conv->ADesAnagrammes()) << "without a lexical interface the word has no anagrams";
}

// ---- Places ----


TEST_F(ConversionDefinitions, CoordinatesInTheAcceptedShapeOnly)
{
    struct Cas {
        char16_t const *texte;
        bool lue;
        double latitude;
        double longitude;
    };
    Cas const cas[] = {
        {u" 48° 51' 24\" N. 2° 21' 7\" E.", true, 48.85667, 2.35194},
        {u"33° 52' 7.5\" S. 151° 12' 33\" E.", true, -33.86875, 151.20917},
        {u"40° 42' 46\" N. 74° 0' 21\" O.", true, 40.71278, -74.00583},
        {u" 52° ° 44' 24.44\" N. 1° 8' 26.13\" O.", true, 52.74012, -1.14059},
        {u" 5252° 35' 11.34\" N. 2° 42' 13.5\" O.", true, 52.58648, -2.70375},
        {u"48° 51' 24\" n. 2° 21' 7\" E.", false, 0, 0},
        {u"48° 51' 24\" N 2° 21' 7\" E.", false, 0, 0},
        {u"48° 51' 24\" 2° 21' 7\" E.", false, 0, 0},
        {u"400° 0' 0\" N. 2° 21' 7\" E.", false, 0, 0},
        {u"48° 51' 24\" N. 200° 0' 0\" E.", false, 0, 0},
        {u"quarante° 51' 24\" N. 2° 21' 7\" E.", false, 0, 0},
        {u"48° 51' 1.2.3\" N. 2° 21' 7\" E.", false, 0, 0},
        {u"48° 51' 24\" N.", false, 0, 0},
        {u"", false, 0, 0},
    };
    for (Cas const &c : cas) {
        UniChaine texte(c.texte);
        XMLGenerateurDefinitions::Coordonnee point;
        point.latitude = point.longitude = 99;
        UniChaine affichage(u"inchangé");
        bool const lue = conv->LisCoordonneesLL(texte, point, &affichage);
        EXPECT_EQ(lue, c.lue) << S(UniChaine(c.texte));
        if (c.lue) {
            EXPECT_NEAR(point.latitude, c.latitude, 1e-5) << S(UniChaine(c.texte));
            EXPECT_NEAR(point.longitude, c.longitude, 1e-5) << S(UniChaine(c.texte));
        } else {
            EXPECT_EQ(point.latitude, 99) << "a refused pair leaves the point";
            EXPECT_EQ(S(affichage), "inchangé");
        }
    }
    UniChaine paris(u"48° 51' 24\" N. 2° 21' 7\" E.");
    XMLGenerateurDefinitions::Coordonnee point;
    UniChaine affichage;
    ASSERT_TRUE(conv->LisCoordonneesLL(paris, point, &affichage));
    EXPECT_EQ(S(affichage), "48° 51′ N. — 2° 21′ E.");
}

TEST_F(ConversionDefinitions, MapsOfADefinition)
{
    nbk::ListeC<nbk::ChaineN> cartes;
    cartes.Ajoute(N("Paris|48° 51' 24\" N. 2° 21' 7\" E"));
    cartes.Ajoute(N("*12 10° 0' 0\" N. 20° 0' 0\" E., 11° 0' 0\" N. 21° 0' 0\" E."));
    cartes.Ajoute(N("Nowhere|400° 0' 0\" N. 2° 21' 7\" E."));
    cartes.Ajoute(N("Nothing"));
    Gen::Niveau niveau(nullptr);
    conv->TraiterListeCartes(cartes, &niveau);
    ASSERT_EQ(niveau.coordonnees.size(), 2u) << "maps whose coordinates do not read are left out";
    auto const &premiere = niveau.coordonnees.front();
    EXPECT_EQ(S(premiere.nomLieu), "Paris");
    EXPECT_EQ(premiere.latitude, 0) << "a single pair fills the second point only";
    EXPECT_NEAR(premiere.nord, 48.85667, 1e-5);
    EXPECT_NEAR(premiere.est, 2.35194, 1e-5);
    EXPECT_EQ(S(premiere.nomTitre), "bank");
    EXPECT_TRUE(premiere.drapeau3);
    auto const &seconde = niveau.coordonnees.back();
    EXPECT_EQ(S(seconde.nomLieu), "*12");
    EXPECT_NEAR(seconde.latitude, 10, 1e-9);
    EXPECT_NEAR(seconde.nord, 11, 1e-9);
    EXPECT_EQ(S(seconde.texteCentre), "10° 0′ N. — 20° 0′ E.");
    EXPECT_EQ(gen.nbCartes, 2);
    EXPECT_EQ(gen.lstCoordonnees.size(), 2u);
    EXPECT_TRUE(gen.aPremiereCarte);
    EXPECT_EQ(S(gen.carteCourante.nomLieu), "Paris");
}

// A place of the test definitions file, written by the definitions writer from
// its text source: the article shows its coordinates and a map link.
TEST_F(ConversionDefinitions, APlaceFromTheDefinitionsFileShowsItsMap)
{
    struct GenerateurCorps : fixture::GenerateurDefinitionsFixture {
        using fixture::GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
        using Gen::GenereXMLNiveau;
        using Gen::prefsCorps;
    };
    multilingue::DonneesDefinitionsMLCommun fichier(
        UniChemin(UniChaine(MULTILINGUE_ESSAIS "/definitions.psi", UniChaine::kCodageUTF8)));
    donnees->mots[1] = fichier.DonneStructureDefsMot(14);
    ASSERT_NE(donnees->mots[1], nullptr);
    donnees->defs[5] = fichier.DonneStructureDef(5);
    ASSERT_NE(donnees->defs[5], nullptr);
    GenerateurCorps lieu{contexte, UniChaine(u"Paris"), fixture::ArticleFixture()};
    lieu.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"Paris");
    Convertisseur c(&vedette, &lieu, donnees.get());
    c.structureMot = donnees->mots[1];
    c.CorpsConv();
    ASSERT_EQ(lieu.definitions.size(), 1u);
    ASSERT_EQ(lieu.definitions.front()->coordonnees.size(), 1u);
    // The place's sense, for a reader who has maps and their coordinates
    // shown (the body reads these from the user's access rights).
    lieu.prefsCorps.afficheCarte = true;
    lieu.prefsCorps.afficheCoordonnees = true;
    lieu.PreteXML().Vide();
    lieu.GenereXMLNiveau(*lieu.definitions.front(), 0);
    UniChaine const corps = lieu.PreteXML();
    std::u16string const &t = corps.Texte();
    EXPECT_EQ(outils_definitions::ErreurXML(corps), "") << S(corps);
    EXPECT_NE(t.find(u"<coordonnee_centre>48° 51′ N. — 2° 21′ E.</coordonnee_centre>"), std::u16string::npos)
        << S(corps);
    std::size_t const debut = t.find(u"<href_externe>");
    std::size_t const fin = t.find(u"</href_externe>");
    ASSERT_NE(debut, std::u16string::npos) << S(corps);
    ASSERT_NE(fin, std::u16string::npos);
    std::u16string const lien = t.substr(debut + 14, fin - debut - 14);
    EXPECT_TRUE(lien.rfind(u"https://", 0) == 0 || lien.rfind(u"http://", 0) == 0) << S(UniChaine(lien));
    EXPECT_NE(lien.find(u"48.856"), std::u16string::npos) << S(UniChaine(lien));
    EXPECT_EQ(t.find(u"<script"), std::u16string::npos);
    EXPECT_EQ(t.find(u" on"), std::u16string::npos) << "no event attribute";
}

TEST_F(ConversionDefinitions, HeritageEscapedAndOnlyWebLinks)
{
    auto lien = [](char const *adresse, char const *titre) {
        auto l = std::make_shared<Lien>();
        l->Adresse = N(adresse);
        l->Titre = N(titre);
        return std::shared_ptr<StructureDefLienUnescoML>(l);
    };
    struct Cas {
        std::vector<std::pair<char const *, char const *>> liens;
        char const *attendu;
    };
    Cas const cas[] = {
        {{{"https://whc.example/1", "Old \"town\" <b>"}},
         "<patrimoine_lien title=\"Old &quot;town&quot; &lt;b&gt;\" href=\"https://whc.example/1\">Old "
         "&quot;town&quot; &lt;b&gt;</patrimoine_lien>"},
        {{{"javascript:alert(1)", "x"}, {"http://a.example/?q=1&r=\"2\"", "A"}, {"file:///etc/passwd", "f"}},
         "<patrimoine_lien title=\"A\" href=\"http://a.example/?q=1&amp;r=&quot;2&quot;\">A</patrimoine_lien>"},
        {{{"http://a.example", "A"}, {"HTTPS://b.example", "B"}},
         "<patrimoines_liens><patrimoine_lien title=\"A\" href=\"http://a.example\">A</patrimoine_lien>"
         "<patrimoine_lien title=\"B\" href=\"HTTPS://b.example\">B</patrimoine_lien></patrimoines_liens>"},
        {{{"ftp://a.example", "A"}}, ""},
    };
    for (Cas const &c : cas) {
        nbk::ListeC<std::shared_ptr<StructureDefLienUnescoML>> liens;
        for (auto const &[adresse, titre] : c.liens)
            liens.Ajoute(lien(adresse, titre));
        Gen::Niveau niveau(nullptr);
        conv->TraiterListeLiensPatrimoines(liens, &niveau);
        EXPECT_EQ(S(niveau.complementXML), c.attendu);
        EXPECT_EQ(outils_definitions::ErreurXML(niveau.complementXML), "");
    }
    EXPECT_EQ(gen.nbLiensPatrimoines, 4);

    // A heritage site: its text is escaped in the highlighted attribute and
    // in the element's text.
    auto site = std::make_shared<Patrimoine>();
    site->TexteCarte = N("Tower \"<script>\" & co");
    site->NoMot = 77;
    site->Cartes.Ajoute(N("51° 30' 29\" N. 0° 4' 34\" O."));
    nbk::ListeC<std::shared_ptr<StructureDefListePatrimoineML>> sites;
    sites.Ajoute(site);
    Gen::Niveau niveau(nullptr);
    conv->TraiterListeEnclyPatrimoines(sites, &niveau);
    ASSERT_EQ(niveau.sousNiveaux.size(), 1u);
    Gen::Niveau const &liste = *niveau.sousNiveaux.front();
    EXPECT_TRUE(liste.estLigneTextuelle);
    EXPECT_EQ(outils_definitions::ErreurXML(liste.texte), "") << S(liste.texte);
    EXPECT_EQ(liste.texte.Texte().find(u"<script>"), std::u16string::npos) << S(liste.texte);
    EXPECT_NE(liste.texte.Texte().find(u"avec_carte=\"1\""), std::u16string::npos) << S(liste.texte);
    ASSERT_EQ(liste.coordonnees.size(), 1u);
    EXPECT_EQ(S(liste.coordonnees.front().nomTitre), "Tower \"<script>\" & co");
}

TEST_F(ConversionDefinitions, EncyclopediaLinksOfLocutions)
{
    struct Cas {
        char16_t const *titre;
        bool garde;
    };
    Cas const cas[] = {{u"bank holiday", true},     {u"on/off", false},  {u"", false},
                       {u"a b c d", false},         {u"a b c", true}};
    for (Cas const &c : cas) {
        Gen::Locution locution;
        locution.niveau->titre = UniChaine(c.titre);
        EXPECT_EQ(conv->AfficheWikipediaLocutionAugmenteeUnilingue(locution), c.garde) << S(UniChaine(c.titre));
    }
}

} // namespace
