// The records exchanged with the personal-dictionary service: their defaults,
// equality and order, the mask of a kind, and the journal line of an adjustment
// under two time zones.

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/personal/ValeursDicoPerso.h"

namespace {

using namespace dicoperso;

// Sets TZ for the life of the object and puts the former value back.
class FuseauHoraire {
public:
    // Reads the old value before setenv replaces it and copies it into a std::string, because
    // setenv may invalidate the pointer that getenv returned. tzset then makes the C library take
    // up the new zone at once; localtime_r, unlike localtime, is not required to look at TZ again
    // by itself.
    explicit FuseauHoraire(char const *tz)
    {
        if (char const *avant = std::getenv("TZ"))
            ancien = avant;
        setenv("TZ", tz, 1);
        tzset();
    }
    // A TZ that was not set must be removed again rather than set to an empty string, because an
    // empty TZ is a setting of its own. tzset is called again so that the conversions after this
    // object follow the restored value.
    ~FuseauHoraire()
    {
        if (ancien)
            setenv("TZ", ancien->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at construction; the destructor chooses between setenv and
    // unsetenv by it.
    std::optional<std::string> ancien;
};

TEST(EnregistrementsService, MaskOfEachKind)
{
    EXPECT_EQ(DonneMasquePourTypeDico(TypeDicoMots), MasqueDicoMots);
    EXPECT_EQ(DonneMasquePourTypeDico(TypeDicoAlertes), MasqueDicoAlertes);
    // 2 and -1 lie just outside the two kinds on either side. A kind without a mask gives 0, and
    // the last two rows of the table below depend on that.
    EXPECT_EQ(DonneMasquePourTypeDico(eTypeDico{2}), 0u);
    EXPECT_EQ(DonneMasquePourTypeDico(eTypeDico{-1}), 0u);
    struct Cas {
        uint32_t masque;
        eTypeDico type;
        bool pris;
    };
    // The rows agree with the test (mask & kind's mask) == kind's mask. Mask 3 takes both kinds;
    // mask 1 refuses the alerts, since 1 & 2 is 0 and not 2. Kind 7 has the mask 0, so the
    // comparison becomes 0 == 0 and it is taken whatever the mask, even by 0.
    for (Cas const &c : std::vector<Cas>{{0, TypeDicoMots, false},
                                         {1, TypeDicoMots, true},
                                         {2, TypeDicoMots, false},
                                         {3, TypeDicoMots, true},
                                         {1, TypeDicoAlertes, false},
                                         {2, TypeDicoAlertes, true},
                                         {3, TypeDicoAlertes, true},
                                         {0, eTypeDico{7}, true},
                                         {2, eTypeDico{7}, true}}) {
        SCOPED_TRACE(testing::Message() << c.masque << "/" << c.type);
        EXPECT_EQ(MasquePrendType(c.masque, c.type), c.pris);
    }
}

TEST(EnregistrementsService, EmptinessAndContentState)
{
    InfoDico absente;
    InfoDico presenteVide;
    // The informations are now present but have nothing in them. The record still counts as empty,
    // yet it differs from one without informations, so EstVide cannot stand in for a comparison
    // with a default record.
    presenteVide.informations = Informations{};
    EXPECT_TRUE(absente.EstVide());
    EXPECT_TRUE(presenteVide.EstVide());
    EXPECT_FALSE(absente == presenteVide);
    InfoDico remplie;
    remplie.informations = Informations{};
    // Zero counts as a date that was given: this one field is enough to make the record non-empty.
    remplie.informations->dateCreation = 0;
    EXPECT_FALSE(remplie.EstVide());

    // The answer is true for the values that contain 2: 2 itself, 3 = 2 + 1 and 6 = 4 + 2. It is
    // false for 0 and 1, so other bits may accompany the 2 without changing the answer.
    for (auto const &[etat, horsPull] :
         std::vector<std::pair<int32_t, bool>>{{0, false}, {1, false}, {2, true}, {3, true}, {6, true}}) {
        InfoPartageDico info;
        info.etatContenu = etat;
        EXPECT_EQ(info.EstContenuRecuHorsPull(), horsPull) << etat;
    }
}

// Each case changes one field of a filled record: the copy no longer equals it.
template <typename T>
void VerifieChaqueChamp(T const &rempli, std::vector<std::pair<char const *, std::function<void(T &)>>> const &cas)
{
    // The untouched copy is compared first: if equality failed here, the inequalities in the loop
    // would prove nothing.
    T const copie = rempli;
    EXPECT_TRUE(copie == rempli);
    for (auto const &[nom, change] : cas) {
        SCOPED_TRACE(nom);
        // A new copy for each case keeps the changes from adding up, so an inequality can come
        // from the named field alone. The change must give a value other than the one in the
        // filled record, or the case fails.
        T autre = rempli;
        change(autre);
        EXPECT_FALSE(autre == rempli);
        // Comparing the changed record with itself shows that the new value can still compare
        // equal, and that the inequality above does not come from a comparison that always fails.
        EXPECT_TRUE(autre == autre);
    }
}

TEST(EnregistrementsService, EqualityCoversEveryField)
{
    // The optional texts are filled so that reset() in the cases is a real change. The fields left
    // alone keep their defaults, which the cases must move away from: estProprietaire starts as
    // true, hence the change to false.
    InfoPartageDico partage;
    partage.guid = UniChaine(u"g");
    partage.nom = UniChaine(u"n");
    partage.version = 3;
    partage.nomUtilisateur = UniChaine(u"u");
    VerifieChaqueChamp<InfoPartageDico>(
        partage, {{"estPartageay", [](auto &x) { x.estPartageay = true; }},
                  {"estProprietaire", [](auto &x) { x.estProprietaire = false; }},
                  {"estImposay", [](auto &x) { x.estImposay = true; }},
                  {"estAbonnementPublic", [](auto &x) { x.estAbonnementPublic = true; }},
                  {"guid absent", [](auto &x) { x.guid.reset(); }},
                  {"nom", [](auto &x) { x.nom = UniChaine(u"m"); }},
                  {"version", [](auto &x) { x.version = 4; }},
                  {"typeDocument", [](auto &x) { x.typeDocument = 1; }},
                  {"nomUtilisateur", [](auto &x) { x.nomUtilisateur.reset(); }},
                  {"estModifiay", [](auto &x) { x.estModifiay = true; }},
                  {"estSupprimay", [](auto &x) { x.estSupprimay = true; }},
                  {"etatContenu", [](auto &x) { x.etatContenu = 2; }}});

    VerifieChaqueChamp<InfoPartageDicoPublique>(
        InfoPartageDicoPublique(partage),
        {{"estPartageay", [](auto &x) { x.estPartageay = true; }},
         {"estProprietaire", [](auto &x) { x.estProprietaire = false; }},
         {"estImposay", [](auto &x) { x.estImposay = true; }},
         {"estAbonnementPublic", [](auto &x) { x.estAbonnementPublic = true; }},
         {"nomUtilisateur", [](auto &x) { x.nomUtilisateur = UniChaine(u"v"); }}});
    // The second argument is estProprietaire, the one flag of the four that is true by default.
    // Swapping it with a neighbour in the constructor or in the conversion would break this
    // equality.
    EXPECT_EQ(InfoPartageDicoPublique(partage), InfoPartageDicoPublique(false, true, false, false, UniChaine(u"u")));

    DicoPublic publique;
    EXPECT_TRUE(publique.texte.EstVide() && publique.informations.EstVide() && !publique.texte3);
    // texte3 is absent at first, and giving it an empty string already makes the records differ:
    // absent and empty are two states. The change to informations.nom likewise sets an empty
    // string.
    VerifieChaqueChamp<DicoPublic>(publique, {{"texte", [](auto &x) { x.texte = UniChaine(u"a"); }},
                                              {"valeur", [](auto &x) { x.valeur = 1; }},
                                              {"texte2", [](auto &x) { x.texte2 = UniChaine(u"b"); }},
                                              {"informations", [](auto &x) { x.informations.nom = UniChaine(); }},
                                              {"drapeau", [](auto &x) { x.drapeau = true; }},
                                              {"texte3", [](auto &x) { x.texte3 = UniChaine(); }}});

    // The new values differ from the old ones in case alone, so this also shows that the three
    // texts are compared with regard to case.
    VerifieChaqueChamp<RefMot>(RefMot{u"f", u"g", u"c"},
                               {{"fragment", [](auto &x) { x.fragment = UniChaine(u"F"); }},
                                {"graphie", [](auto &x) { x.graphie = nbk::ChaineN(u"G"); }},
                                {"chaineCategorie", [](auto &x) { x.chaineCategorie = UniChaine(u"C"); }}});

    DetailAlerte alerte;
    // The trigger is a variant. Its graphie here is the same "g" that a later case stores as a
    // plain string, so that case can differ through the kind held and not through the text.
    alerte.declencheur = RefMot{u"f", u"g", u"c"};
    alerte.correction = nbk::ChaineN(u"texte");
    VerifieChaqueChamp<DetailAlerte>(
        alerte,
        {{"langue", [](auto &x) { x.langue = 0; }},
         {"declencheur of the other kind, same text", [](auto &x) { x.declencheur = nbk::ChaineN(u"g"); }},
         {"correction", [](auto &x) { x.correction = nbk::ChaineN(u"autre"); }},
         {"typeAlerte", [](auto &x) { x.typeAlerte = eTypeAlerte{1}; }},
         {"typeCasse", [](auto &x) { x.typeCasse = eTypeCasseAlerte{1}; }},
         {"titre", [](auto &x) { x.titre = nbk::ChaineN(u"t"); }},
         {"explication", [](auto &x) { x.explication = nbk::ChaineN(u"e"); }},
         {"variantes", [](auto &x) { x.variantes.formes.push_back(nbk::ChaineN(u"v")); }},
         {"toutesFlexions", [](auto &x) { x.toutesFlexions = false; }},
         {"flexions", [](auto &x) { x.flexions.push_back({}); }},
         {"declencheursSupplementaires", [](auto &x) { x.declencheursSupplementaires.emplace_back(); }},
         {"exemples", [](auto &x) { x.exemples.emplace_back(UniChaine(u"ex"), 1); }}});

    // A variant left without a value equals another one without a value.
    DetailAlerte sansValeur1;
    DetailAlerte sansValeur2;
    // emplace destroys the value held before it builds the new one. The conversion to RefMot
    // throws in the middle of that, so the variant is left with no value at all; the exception has
    // done its work and is swallowed here.
    auto const rendSansValeur = [](DesignationMot &d) {
        struct Lanceur {
            operator RefMot() const { throw 1; }
        };
        try {
            d.emplace<RefMot>(Lanceur{});
        } catch (int) {
        }
    };
    rendSansValeur(sansValeur1.declencheur);
    rendSansValeur(sansValeur2.declencheur);
    // Checks that the trick worked. If both variants still held their default value, the equality
    // below would pass without having tested the state without a value.
    ASSERT_TRUE(sansValeur1.declencheur.valueless_by_exception());
    EXPECT_TRUE(sansValeur1 == sansValeur2);
    // A variant without a value has the index variant_npos, so it cannot equal the default record,
    // whose trigger holds a value.
    EXPECT_FALSE(sansValeur1 == DetailAlerte{});

    AjustementDicos ajustement;
    // The last two cases reach into the details with std::get<0>, which throws unless the first
    // alternative is the one held.
    ajustement.details = DetailsRemplacerIdDico{u"a", u"b"};
    // The id case changes byte 15, the last of the sixteen, so a comparison that stopped early
    // would be noticed.
    VerifieChaqueChamp<AjustementDicos>(
        ajustement, {{"id", [](auto &x) { x.id[15] = 1; }},
                     {"type", [](auto &x) { x.type = RemplacerIdDicoPourFusion; }},
                     {"typeDico", [](auto &x) { x.typeDico = TypeDicoAlertes; }},
                     {"dateCreation", [](auto &x) { x.dateCreation = 1; }},
                     {"idDicoAvant", [](auto &x) { std::get<0>(x.details).idDicoAvant = nbk::ChaineN(u"c"); }},
                     {"idDicoApres", [](auto &x) { std::get<0>(x.details).idDicoApres = nbk::ChaineN(u"c"); }}});

    VerifieChaqueChamp<Flexion>(Flexion{1, u"f"}, {{"id", [](auto &x) { x.id = 2; }},
                                                   {"graphie", [](auto &x) { x.graphie = nbk::ChaineN(u"g"); }}});
}

TEST(EnregistrementsService, AdjustmentsOrderByDateThenIdentity)
{
    // Sets the date and the two end bytes of the identifier; the bytes between stay as a new
    // record has them and cannot decide the order. With the first byte 0x00 and the last 9, a
    // record still comes before one with 0x7f and 0, so the first byte weighs more.
    auto const fait = [](int64_t date, uint8_t premier, uint8_t dernier) {
        AjustementDicos a;
        a.dateCreation = date;
        a.id[0] = premier;
        a.id[15] = dernier;
        return a;
    };
    // The bytes compare as unsigned values: 0x80 comes after 0x7f.
    std::vector<AjustementDicos> const ordre = {fait(-5, 0xff, 0), fait(10, 0x00, 9), fait(10, 0x7f, 0),
                                                fait(10, 0x80, 0), fait(10, 0x80, 1), fait(11, 0, 0)};
    // Takes all pairs and not just neighbours: six records give 15 pairs, each checked in both
    // directions. The first record has the date -5 and the highest first byte, 0xff, so it shows
    // that the date is signed and outranks the identifier.
    for (std::size_t i = 0; i < ordre.size(); ++i) {
        EXPECT_FALSE(ordre[i] < ordre[i]) << i;
        for (std::size_t j = i + 1; j < ordre.size(); ++j) {
            EXPECT_TRUE(ordre[i] < ordre[j]) << i << " " << j;
            EXPECT_FALSE(ordre[j] < ordre[i]) << i << " " << j;
        }
    }
    // Filled from last to first, so the set has to do the sorting itself. Two records that the
    // order took for equivalent would leave just one in the set, and the four-iterator std::equal
    // would then fail on the lengths.
    std::set<AjustementDicos> const ensemble(ordre.rbegin(), ordre.rend());
    EXPECT_TRUE(std::equal(ensemble.begin(), ensemble.end(), ordre.begin(), ordre.end()));
}

TEST(EnregistrementsService, NewAdjustmentsReplaceAnIdentifier)
{
    AjustementDicos const a =
        AjustementDicos::DonneNouveauRemplacementIdDico(RemplacerIdDicoPourPush, TypeDicoAlertes, u"ancien");
    // Made with the same arguments as the first, so whatever differs between the two was generated
    // during the call.
    AjustementDicos const b =
        AjustementDicos::DonneNouveauRemplacementIdDico(RemplacerIdDicoPourPush, TypeDicoAlertes, u"ancien");
    EXPECT_EQ(a.type, RemplacerIdDicoPourPush);
    EXPECT_EQ(a.typeDico, TypeDicoAlertes);
    EXPECT_NE(a.id, b.id);
    // A version-4 UUID: version nibble 4, variant bits 10.
    EXPECT_EQ(a.id[6] >> 4, 4);
    // The shift keeps the top two bits: 0xa5 >> 6 is 2, as for every byte from 0x80 to 0xbf.
    EXPECT_EQ(a.id[8] >> 6, 2);
    // The bound is a moment in November 2023 in milliseconds. A date counted in seconds would be
    // about a thousand times smaller and fail.
    EXPECT_GT(a.dateCreation, int64_t{1700000000000});
    // Equality is allowed because both calls can fall within the same millisecond.
    EXPECT_LE(a.dateCreation, b.dateCreation);
    EXPECT_EQ(std::get<DetailsRemplacerIdDico>(a.details).idDicoAvant, nbk::ChaineN(u"ancien"));
    ASSERT_TRUE(a.DonneIdDicoApres());
    nbk::ChaineN const apres = *a.DonneIdDicoApres();
    // 32 hexadecimal digits and four hyphens, grouped 8-4-4-4-12. The hyphens stand at 8, 13, 18
    // and 23, so index 14 begins the third group, where the version digit is.
    EXPECT_EQ(apres.Longueur(), 36u);
    EXPECT_EQ(apres[8], u'-');
    EXPECT_EQ(apres[14], u'4');
    EXPECT_NE(apres, *b.DonneIdDicoApres());
    // The order and the equality must agree: two records are unequal exactly when one comes before
    // the other. If they did not, a std::set could drop a record that == calls different.
    EXPECT_EQ(a < b || b < a, !(a == b));
}

TEST(EnregistrementsService, JournalLineUnderTwoTimeZones)
{
    AjustementDicos a;
    // i * 17 repeats the same hexadecimal digit: 1 gives 0x11, 10 gives 0xaa and 15 gives 255 =
    // 0xff, which still fits a byte. A byte out of place therefore shows at once in the printed
    // identifier.
    for (uint8_t i = 0; i < 16; ++i)
        a.id[i] = static_cast<uint8_t>(i * 17);
    a.type = RemplacerIdDicoPourFusion;
    a.typeDico = TypeDicoAlertes;
    a.dateCreation = 1700000000123; // 2023-11-14 22:13:20.123 UTC
    a.details = DetailsRemplacerIdDico{u"avant", u"après"};
    std::string const debut = "{id:00112233-4455-6677-8899-aabbccddeeff, type:RemplacerIdDicoPourFusion, "
                              "typeDico:1, dateCreation: 1700000000123 (";
    // The line is expected in UTF-8, where è is the two bytes c3 a8. The s that follows is no
    // hexadecimal digit, so it ends the escape.
    std::string const fin = "), details:(avant->apr\xc3\xa8s)}";
    struct Cas {
        char const *tz;
        char const *date;
    };
    // POSIX zone strings count the offset westward, so their sign is the reverse of the printed
    // one. XYZ-05:30 lies east: 22:13:20 plus 5:30 is 03:43:20 on the next day. ABC+03 lies west
    // and gives 19:13:20.
    for (Cas const &c : std::vector<Cas>{{"UTC", "2023-11-14T22:13:20+0000"},
                                         {"XYZ-05:30", "2023-11-15T03:43:20+0530"},
                                         {"ABC+03", "2023-11-14T19:13:20-0300"}}) {
        SCOPED_TRACE(c.tz);
        // Lives for one turn of the loop, so the former zone is back before the next one is set.
        FuseauHoraire fuseau(c.tz);
        EXPECT_EQ(a.DonneDateCreationLisible(), c.date);
        // The raw milliseconds within the fixed beginning stay the same in all three zones; the
        // zone affects just the date in brackets. That date drops the 123 milliseconds.
        EXPECT_EQ(a.DonneChainePourJournal(), debut + c.date + fin);
    }

    // Holds until the end of the test, because the date expected in the last check is written for
    // UTC.
    FuseauHoraire utc("UTC");
    // Every type has its name, including the bound and values outside.
    struct Nom {
        int32_t type;
        char const *nom;
    };
    for (Nom const &n : std::vector<Nom>{{1, "RemplacerIdDicoPourPush"},
                                         {2, "RemplacerIdDicoPourFusion"},
                                         {3, "BorneSuperieure(erreur!)"},
                                         {0, "Invalide(erreur!)"},
                                         {-4, "Invalide(erreur!)"},
                                         {99, "Invalide(erreur!)"}}) {
        AjustementDicos b = a;
        b.type = eTypeAjustement{n.type};
        // The comma after the name makes the whole name count: a longer name that merely began
        // with the expected one would not match.
        EXPECT_NE(b.DonneChainePourJournal().find(std::string(", type:") + n.nom + ", "), std::string::npos)
            << n.type;
    }

    // Dates before 1970 and the extremes of the field keep a well-formed line:
    // the raw milliseconds always appear, the readable date is a date or empty.
    for (int64_t date : {int64_t{-1500}, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        AjustementDicos b = a;
        b.dateCreation = date;
        std::string const ligne = b.DonneChainePourJournal();
        // The readable date comes from the method itself, so the test does not fix what the
        // extreme dates look like. It does require the line to carry that same text, whether a
        // date or nothing.
        std::string const lisible = b.DonneDateCreationLisible();
        EXPECT_NE(ligne.find("dateCreation: " + std::to_string(date) + " (" + lisible + "), details:"),
                  std::string::npos)
            << ligne;
        EXPECT_EQ(ligne.back(), '}');
    }
    AjustementDicos avant1970 = a;
    avant1970.dateCreation = -1500;
    // The expected second fits a division that drops the fraction toward zero: -1500 / 1000 is -1,
    // one second before midnight. Rounding down would give -2 and 23:59:58.
    EXPECT_EQ(avant1970.DonneDateCreationLisible(), "1969-12-31T23:59:59+0000");
}

} // namespace
