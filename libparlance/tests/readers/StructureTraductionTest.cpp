/*
 * Checks how translations are written to bytes, read back, compared, turned into XML and fetched
 * by number from a file. TraductionAB supplies the languages and the string code that the base
 * class asks for; its records go out through Ecris and come back through Lis. For the file tests,
 * FichierTraductions writes two indexes one after the other, FichierQt puts them on disk and
 * TraductionsAB looks a number up in both. The target language is kept outside the record, so it
 * must be known when the translation object is created, before Lis is called.
 */
#include "libparlance/readers/DonneesTraductions.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/IndexParCle.h"
#include "libparlance/readers/DonneesSensML.h"
#include "libparlance/tests/readers/CodeEssai.h"

namespace {

// The target language can be chosen and the source follows from it: French for an English target,
// English for any other.
class TraductionAB : public StructureTraduction {
public:
    using StructureTraduction::StructureTraduction;
    // Also serves as the default constructor, which gives an empty translation ready for Lis.
    explicit TraductionAB(eLangue cible = eLangue::Anglais) : cible(cible) {}
    eLangue LangueCible() const override { return cible; }
    eLangue LangueSource() const override { return cible == eLangue::Anglais ? eLangue::Francais : eLangue::Anglais; }
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return CodeAB(); }
    void MetsCible(eLangue l) { cible = l; }

private:
    // The inherited constructors do not take a language, so translations built through them get
    // English from this initializer.
    eLangue cible = eLangue::Anglais;
};

StructureTraduction::Chaines Forme(char16_t const *forme)
{
    StructureTraduction::Chaines c;
    c.forme = nbk::ChaineN(forme);
    return c;
}

// Ecris must return 0. The check is an EXPECT because an ASSERT cannot be used in a function that
// returns a value; after a failure the bytes are still returned.
OctetsEssai Ecrit(StructureTraduction const &t)
{
    nbk::TamponMemoire sortie;
    EXPECT_EQ(t.Ecris(sortie), 0u);
    return OctetsDe(sortie);
}

} // namespace

// Each case is tested both ways against the same bytes: the translation must write exactly these,
// and reading these must give an equivalent translation.
TEST(StructureTraductionSerialisation, HandMadeRecords)
{
    struct Cas {
        char const *nom;
        nbk::ListeC<uint16_t> marques;
        StructureTraduction::Chaines chaines;
        uint8_t booleens, typeForme;
        OctetsEssai attendu;
    };
    StructureTraduction::Chaines source;
    // Just one half of the context and example pair is filled, here and in cible below; the empty
    // half must be written too.
    source.contexteGrammaticalSource = nbk::ChaineN(u"a");
    StructureTraduction::Chaines cible;
    cible.exempleGrammaticalCible = nbk::ChaineN(u"b");
    StructureTraduction::Chaines sujetObjet;
    sujetObjet.sujet = nbk::ChaineN(u"a");
    sujetObjet.objet = nbk::ChaineN(u"b");
    Cas const cas[] = {
        {"only a form", {}, Forme(u"ab"), 0, 0, {0x08, 0x00, 0x80, 0x80, 0x00, 0x82, 0x40}},
        {"properties then form type last", {}, Forme(u"a"), 0x21, 2,
         {0x28, 0x08, 0x80, 0x80, 0x00, 0x81, 0x00, 0x21, 0x02}},
        {"source context with an empty example writes both", {}, source, 0, 0,
         {0x00, 0x01, 0x80, 0x80, 0x00, 0x81, 0x00, 0x80}},
        {"target example with an empty context writes both", {}, cible, 0, 0,
         {0x80, 0x00, 0x80, 0x80, 0x00, 0x80, 0x81, 0x80}},
        {"marks after the object", {7, 300}, sujetObjet, 0, 0,
         {0x40, 0x06, 0x80, 0x80, 0x00, 0x81, 0x00, 0x81, 0x80, 0x82, 0x87, 0x40, 0xAC}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The three zeros are the target sense, the target word and the NoSensRACible number, so
        // the cases differ in strings, properties, form type and marks alone.
        TraductionAB const t(c.marques, c.chaines, 0, 0, 0, c.booleens, c.typeForme);
        EXPECT_EQ(Ecrit(t), c.attendu);
        nbk::TamponMemoire entree = TamponEssai(c.attendu);
        TraductionAB lu;
        lu.Lis(entree);
        // Reading must use up the whole record: a byte left over would mean that Lis and Ecris
        // disagree on its length.
        EXPECT_TRUE(entree.EstALaFin());
        EXPECT_TRUE(lu.EstEquivalent(t));
        EXPECT_EQ(lu.PreteContexteGrammaticalSource(), t.PreteContexteGrammaticalSource());
        EXPECT_EQ(lu.PreteExempleGrammaticalSource(), t.PreteExempleGrammaticalSource());
        EXPECT_EQ(lu.NoSensRACible(), 0);
    }
}

// Fills all the strings and numbers at once, so that a field lost, swapped or shortened on the way
// shows after reading.
TEST(StructureTraductionSerialisation, NumbersAndRoundTrip)
{
    StructureTraduction::Chaines tout;
    tout.formulation = nbk::ChaineN(u"formulation é");
    tout.contexte = nbk::ChaineN(u"ctx");
    tout.contexteGrammaticalSource = nbk::ChaineN(u"qqn");
    tout.exempleGrammaticalSource = nbk::ChaineN(u"ex s");
    tout.contexteGrammaticalCible = nbk::ChaineN(u"sb");
    tout.exempleGrammaticalCible = nbk::ChaineN(u"ex c");
    tout.prefixe = nbk::ChaineN(u"to ");
    tout.forme = nbk::ChaineN(u"go");
    tout.suffixe = nbk::ChaineN(u" away");
    tout.sujet = nbk::ChaineN(u"il");
    tout.objet = nbk::ChaineN(u"ça");
    // 65535 is the largest 16-bit mark code, and 4000000000 is above 2147483647, the largest
    // signed 32-bit value, so the word number must stay unsigned throughout.
    TraductionAB const t({1, 65535}, tout, 123456, 4000000000u, 9, 0x3F, 3);
    // With everything filled, the twelve low bits are all set.
    EXPECT_EQ(t.BitsSerialisation(), 0x0FFF);
    OctetsEssai const octets = Ecrit(t);
    nbk::TamponMemoire entree = TamponEssai(octets);
    TraductionAB lu;
    lu.Lis(entree);
    EXPECT_TRUE(lu.EstEquivalent(t));
    EXPECT_EQ(lu.SensCible(), 123456u);
    EXPECT_EQ(lu.NoMotCible(), 4000000000u);
    EXPECT_EQ(lu.NoSensRACible(), 9);
    EXPECT_EQ(lu.PreteExempleGrammaticalSource(), tout.exempleGrammaticalSource);
    // The parts are joined as they are, "to " + "go" + " away"; the spaces belong to the stored
    // prefix and suffix, and none is added.
    EXPECT_EQ(lu.FormeComplete(), nbk::ChaineN(u"to go away"));

    // Every cut of the record raises instead of reading past it.
    for (size_t n = 0; n < octets.size(); ++n) {
        SCOPED_TRACE(n);
        // The cuts run from 0 bytes to one byte short of the record, and a new object is read each
        // time so that nothing remains from the round before.
        nbk::TamponMemoire coupe = TamponEssai(OctetsEssai(octets.begin(), octets.begin() + long(n)));
        TraductionAB x;
        EXPECT_THROW(x.Lis(coupe), nbk::exceptions::ErreurDeserialisation);
    }
}

TEST(StructureTraductionComparaison, EquivalenceAndContent)
{
    // The two translations share the form and target word 5, and differ in mark code (1 and 2),
    // target sense (1 and 2) and NoSensRACible number (1 and 3).
    TraductionAB const a({1}, Forme(u"chat"), 1, 5, 1, 0, 0);
    TraductionAB const b({2}, Forme(u"chat"), 2, 5, 3, 0, 0);
    EXPECT_FALSE(a.EstEquivalent(b)) << "the mark codes differ";
    EXPECT_TRUE(a.EstQuasiEquivalent(b)) << "target senses are not compared";
    // Differs from a in the target word alone, 6 instead of 5, and that is enough to end even the
    // looser equivalence.
    TraductionAB const c({1}, Forme(u"chat"), 1, 6, 1, 0, 0);
    EXPECT_FALSE(a.EstQuasiEquivalent(c));

    // A target word without strings is enough to have something to show, and so is a form without
    // target word; with neither there is nothing.
    EXPECT_TRUE(TraductionAB({}, {}, 0, 5, 0, 0, 0).AContenuAffichable());
    EXPECT_TRUE(TraductionAB({}, Forme(u"x"), 0, 0, 0, 0, 0).AContenuAffichable());
    EXPECT_FALSE(TraductionAB().AContenuAffichable());

    TraductionAB marquee({}, Forme(u"abc"), 0, 0, 0, 0, 0);
    XMLGenerateurOuvrageImpl::Marque m;
    m.texte = UniChaine(u"fam.");
    marquee.PreteMarquesAffichage().push_back(m);
    EXPECT_FALSE(marquee.EstCensuree());
    m.censure = true;
    // The list now holds two marks, the first uncensored and this one censored: one censored mark
    // is enough to censor the translation.
    marquee.PreteMarquesAffichage().push_back(m);
    EXPECT_TRUE(marquee.EstCensuree());

    // Only filtered content hides a censored translation; the definition options
    // change nothing.
    PreferencesOuvrage filtre;
    filtre.Ajoute(PreferencesOuvrage::kContenuFiltre);
    PreferencesOuvrage autres;
    autres.Ajoute(PreferencesOuvrage::kHomographesAutreLangue);
    PreferencesDefinition const toutesDefinitions(0xFFFFFFFFu);
    EXPECT_FALSE(marquee.PeutAfficherSelonPrefs(PreferencesDefinition(), filtre));
    EXPECT_FALSE(marquee.PeutAfficherSelonPrefs(toutesDefinitions, filtre));
    EXPECT_TRUE(marquee.PeutAfficherSelonPrefs(toutesDefinitions, autres));
    EXPECT_TRUE(marquee.PeutAfficherSelonPrefs(PreferencesDefinition(), PreferencesOuvrage()));
    // The filter hides censored translations only, so one without marks is shown under the same
    // preferences.
    TraductionAB const sansMarque({}, Forme(u"abc"), 0, 0, 0, 0, 0);
    EXPECT_TRUE(sansMarque.PeutAfficherSelonPrefs(PreferencesDefinition(), filtre));

    // The form "abc" counts 3 characters, and the two marks "fam." count 4 each, hence 8. The
    // value passed in, 77, comes back unchanged.
    StructureTraduction::Statistiques const s = marquee.DonneStatistiques(77);
    EXPECT_EQ(s.longueurTextes, 3);
    EXPECT_EQ(s.nbTraductions, 1);
    EXPECT_EQ(s.longueurMarques, 8);
    EXPECT_EQ(s.nbMarques, 2);
    EXPECT_EQ(s.valeur, 77u);
}

namespace {

// Returns the XML of one translation. With parIdentifiant true the fragment and keys are written
// whatever the senses; with false it takes at least one sense other than 0.
std::u16string Xml(StructureTraduction const &t, std::vector<uint32_t> sens, bool parIdentifiant,
                   UniChaine const &separateur = UniChaine(u", "), bool avecFormulation = false)
{
    GenerateurEssai generateur;
    t.GenereHTML(sens, true, generateur, separateur, parIdentifiant, avecFormulation, std::nullopt);
    return std::u16string(generateur.PreteXML().Texte());
}

} // namespace

TEST(StructureTraductionHTML, OpeningElementAndChildren)
{
    StructureTraduction::Chaines chaines;
    chaines.prefixe = nbk::ChaineN(u"le ");
    chaines.forme = nbk::ChaineN(u"chat & co");
    chaines.formulation = nbk::ChaineN(u"f");
    chaines.exempleGrammaticalCible = nbk::ChaineN(u"a b");
    TraductionAB t(eLangue::Francais);
    t = TraductionAB({}, chaines, 0, 0, 0, 0, 0);
    // The assignment above copied the whole object, its English target included, so French has to
    // be set again.
    t.MetsCible(eLangue::Francais);
    t.PreteFragmentEncoday() = UniChaine(u"FRAG");
    t.PreteClePrimaireMot() = UniChaine(u"K1");
    t.PreteClePrimaireMotFlexion() = UniChaine(u"K3");

    // No sense is other than 0, so the opening element carries the full form percent-encoded in
    // place of the fragment and keys, although these are set. The same form is XML-escaped in its
    // own element: "&" is %26 in the one and &amp; in the other.
    EXPECT_EQ(Xml(t, {0, 0}, false),
              u"<traduction chaine=\"le%20chat%20%26%20co\" langue_iso_cible=\"fr\" separateur=\", \">"
              u"<exemple_gramm_cible>a%20b</exemple_gramm_cible><chaine>le chat &amp; co</chaine></traduction>");
    // A single sense other than 0 switches to the fragment and keys, and the list is then written
    // whole, zero included: "0,3". The last argument adds the formulation.
    EXPECT_EQ(Xml(t, {0, 3}, false, UniChaine(u"; "), true),
              u"<traduction fragment=\"FRAG\" id_mot=\"K1\" id_mot_flexion=\"K3\" no_sens_cible=\"0,3\" "
              u"langue_iso_cible=\"fr\" separateur=\"; \"><exemple_gramm_cible>a%20b</exemple_gramm_cible>"
              u"<formulation>f</formulation><chaine>le chat &amp; co</chaine></traduction>");
    // Selected by identifier, an empty list still writes its attribute, with an empty value.
    std::u16string const vide = Xml(t, {}, true);
    EXPECT_NE(vide.find(u"no_sens_cible=\"\""), std::u16string::npos);

    // The caller's separator cannot close the attribute nor add markup.
    std::u16string const hostile = Xml(t, {0}, false, UniChaine(u"\"><script>"));
    EXPECT_NE(hostile.find(u"separateur=\"&quot;&gt;&lt;script&gt;\">"), std::u16string::npos) << std::string(hostile.begin(), hostile.end());
    EXPECT_EQ(hostile.find(u"<script>"), std::u16string::npos);
}

// The modifier element appears when the form stands alone and, as the second half shows, is left
// out once there is a prefix.
TEST(StructureTraductionHTML, ModifierMarksAndEnglishTarget)
{
    TraductionAB t({}, Forme(u"very"), 0, 0, 0, StructureTraduction::kModificateur, 0);
    XMLGenerateurOuvrageImpl::Marque m;
    m.type = 99;
    m.texte = UniChaine(u"fam.");
    t.PreteMarquesAffichage().push_back(m);
    std::u16string const xml = Xml(t, {0}, false);
    EXPECT_TRUE(xml.ends_with(u"<chaine>very</chaine><modificateur_en/></traduction>")) << std::string(xml.begin(), xml.end());
    EXPECT_NE(xml.find(u"fam."), std::u16string::npos);
    EXPECT_NE(xml.find(u"langue_iso_cible=\"en\""), std::u16string::npos);

    StructureTraduction::Chaines avecPrefixe = Forme(u"very");
    avecPrefixe.prefixe = nbk::ChaineN(u"so ");
    TraductionAB const pasSeul({}, avecPrefixe, 0, 0, 0, StructureTraduction::kModificateur, 0);
    EXPECT_EQ(Xml(pasSeul, {0}, false).find(u"modificateur"), std::u16string::npos);
}

namespace {

// Table 1: translation number -> record; table 2: translation number -> target
// language byte.
class TraductionsAB : public DonneesTraductions {
public:
    using DonneesTraductions::DonneesTraductions;
    // Both tables must know the number; if either lacks it the result is null. An exception from
    // Lis passes through to the caller, and the unique_ptr frees the half-read translation.
    std::unique_ptr<StructureTraduction> CreeTraduction(uint32_t numero) const override
    {
        nbk::TamponMemoire enregistrement;
        nbk::TamponMemoire langue;
        if (!Table1().Cherche(numero, enregistrement) || !Table2().Cherche(numero, langue))
            return nullptr;
        auto t = std::make_unique<TraductionAB>(static_cast<eLangue>(langue.Donne()));
        t->Lis(enregistrement);
        return t;
    }
};

// The directory is deleted with this object, so it must live as long as the file is in use; the
// tests declare it before the reader.
class FichierQt {
public:
    explicit FichierQt(OctetsEssai const &octets)
    {
        QFile f(dossier.filePath("t.psi"));
        f.open(QIODevice::WriteOnly);
        // The file is closed, and its buffer written out, when f is destroyed at the end of the
        // constructor, so Chemin always leads to the finished file.
        f.write(reinterpret_cast<char const *>(octets.data()), qint64(octets.size()));
    }
    UniChemin Chemin() const { return UniChemin(UniChaine(dossier.filePath("t.psi"))); }

private:
    QTemporaryDir dossier;
};

// Translation n targets word n, which lets a test recognise it by NoMotCible. Numbers 1 and 3 have
// the form "a" and number 2 has "b".
OctetsEssai FichierTraductions()
{
    EcrivainIndexParCle t1, t2;
    for (uint32_t n : {1u, 2u, 3u}) {
        nbk::TamponMemoire r;
        TraductionAB({}, Forme(n == 2 ? u"b" : u"a"), 0, n, 0, 0, 0).Ecris(r);
        t1.Ajoute(n, r);
        nbk::TamponMemoire l;
        // Translation 3 gets the French language byte, the other two the English one.
        l.Mets(static_cast<unsigned char>(n == 3 ? 1 : 2));
        t2.Ajoute(n, l);
    }
    nbk::TamponMemoire fichier;
    // The order counts: the records must come first and the languages second, as TraductionsAB
    // looks for them in table 1 and table 2.
    t1.Ecris(fichier);
    t2.Ecris(fichier);
    return OctetsDe(fichier);
}

// A sense that carries nothing but its translation numbers, which is what DonneTraductions is
// given to work from.
class SensNumeros : public StructureSensML {
public:
    explicit SensNumeros(nbk::ListeC<uint32_t> n) { traductions = std::move(n); }
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return CodeAB(); }
};

} // namespace

TEST(DonneesTraductionsLecture, TwoTablesAndLanguageFilter)
{
    FichierQt const fichier(FichierTraductions());
    TraductionsAB const donnees(fichier.Chemin());
    // The result follows the order of the list, not that of the table: 2 comes before 1, while 9
    // and 3 drop out.
    auto const anglais = donnees.DonneTraductions(nbk::ListeC<uint32_t>{2, 9, 3, 1}, eLangue::Anglais);
    ASSERT_EQ(anglais.size(), 2u) << "9 has no translation, 3 targets French";
    EXPECT_EQ(anglais[0]->NoMotCible(), 2u);
    EXPECT_EQ(anglais[1]->NoMotCible(), 1u);
    std::vector<std::shared_ptr<StructureSensML>> const sens{
        std::make_shared<SensNumeros>(nbk::ListeC<uint32_t>{3}), std::make_shared<SensNumeros>(nbk::ListeC<uint32_t>{}),
        std::make_shared<SensNumeros>(nbk::ListeC<uint32_t>{1, 3})};
    // The senses are gone through in order: the first gives 3, the second nothing, the third drops
    // the English 1 and gives 3 again. A translation named by two senses is therefore returned
    // twice.
    auto const francais = donnees.DonneTraductions(sens, eLangue::Francais);
    ASSERT_EQ(francais.size(), 2u);
    EXPECT_EQ(francais[0]->NoMotCible(), 3u);
    EXPECT_EQ(francais[1]->PreteForme(), nbk::ChaineN(u"a"));
}

// Cuts the file at each length from 0 to one byte short. The refusal may come from opening the
// file or from reading one of the three records, so both are inside the try. An exception of
// another kind would escape the catch and fail the test.
TEST(DonneesTraductionsLecture, TruncatedFilesAreRefused)
{
    OctetsEssai const entier = FichierTraductions();
    for (size_t n = 0; n < entier.size(); ++n) {
        SCOPED_TRACE(n);
        FichierQt const fichier(OctetsEssai(entier.begin(), entier.begin() + long(n)));
        try {
            TraductionsAB const donnees(fichier.Chemin());
            for (uint32_t i : {1u, 2u, 3u})
                (void)donnees.CreeTraduction(i);
            ADD_FAILURE() << "a truncated file was accepted";
        } catch (nbk::exceptions::Exception const &) {
        }
    }
}
