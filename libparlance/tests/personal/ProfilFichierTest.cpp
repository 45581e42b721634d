// The profile's own file in a temporary personal files folder: missing folder,
// missing, damaged and wrong-version files, an unwritable place, the import of
// the older binary list and of the oldest profile, and the one JSON file that is
// both read and written.

#include <string>
#include <vector>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/constants/NomsFichiersDonnees.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ProfilImpl.h"
#include "libparlance/tests/personal/LexiqueProfil.h"

namespace {

using namespace essai_profil;
using ::testing::Return;

// Gives an empty array both for an empty file and for one that cannot be opened, so a comparison
// with expected non-empty bytes also fails when the file was never written.
QByteArray Lis(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion macro needs a void function, and a failure leaves only this helper: the calling
// test runs on. The file is closed, and so flushed, on return, which lets a profile read the
// complete content straight afterwards.
void Ecris(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// Builds twelve header bytes, with the number of fragments in the fifth, then for each fragment
// one length byte and its UTF-8 text. The count has a single byte, and a fragment must stay under
// 128 bytes for its length to fit beside the high bit.
QByteArray ListeBinaire(std::vector<UniChaine> const &fragments)
{
    // The explicit length is needed because the literal holds null bytes: without it the array
    // would stop after the first byte.
    QByteArray octets("\x01\x00\x00\x00", 4);
    octets.append(static_cast<char>(fragments.size()));
    octets.append(QByteArray(7, '\0'));
    for (UniChaine const &f : fragments) {
        std::string const utf8 = to_string(f);
        // "FR:chat" has 7 bytes, so its length byte is 0x80 | 7 = 0x87.
        octets.append(static_cast<char>(0x80 | utf8.size()));
        octets.append(utf8.data(), static_cast<int>(utf8.size()));
    }
    return octets;
}

class ProfilFichier : public ::testing::Test {
protected:
    QString Json() const { return dossier.Chemin(QString::fromUtf16(ProfilImpl::kNomFichierProfil)); }
    QString Binaire() const { return dossier.Chemin(QString(kNomFichierMotsIgnores)); }

    // Keeps the order in which the profile lists its words, so the tests check order as well as
    // content. Fragments the profile could not resolve do not appear here.
    std::vector<UniChaine> Fragments(Profil const &p) const
    {
        std::vector<MotIgnore const *> mots;
        p.DonneLesMotsTus(mots);
        std::vector<UniChaine> fragments;
        for (MotIgnore const *m : mots)
            fragments.push_back(m->DonneFragmentEncoday());
        return fragments;
    }

    // Passes on the profile's own answer: false after a failed read or a failed write, but true
    // when there is no folder to write to, so true alone does not prove that a file exists.
    bool Ajoute(char16_t const *fragment)
    {
        Profil::MotsResultats mots;
        mots.push_back(Mot(fragment));
        return profil.AjouteMotsTus(mots, nullptr);
    }

    LexiqueInstalle lexique;
    DossierPerso dossier;
    AlertesEnregistrees alertes;
    ContexteProfil contexte;
    // Declared last because it is built from contexte; members are destroyed in reverse order, so
    // it also goes away before the context. It stays uninitialised until a test has put its files
    // and paths in place.
    ProfilImpl profil{contexte};
};

TEST_F(ProfilFichier, MissingFileGivesAnEmptyProfileAndTheFirstChangeWritesIt)
{
    profil.Initialise();
    EXPECT_TRUE(profil.Disponible());
    EXPECT_TRUE(profil.EstVide());
    // Reading creates nothing: the file appears only with the first change.
    EXPECT_FALSE(QFile::exists(Json()));

    EXPECT_TRUE(Ajoute(u"FR:chat"));
    EXPECT_EQ(Lis(Json()), QByteArray(R"({"motsTus":[{"fragment":"FR:chat"}],"version":"1.0"})"));

    // The file written is the file read.
    ProfilImpl autre(contexte);
    autre.Initialise();
    EXPECT_EQ(Fragments(autre), (std::vector<UniChaine>{u"FR:chat"}));

    // A change that changes nothing still writes and answers the write.
    Profil::MotsResultats absents;
    absents.push_back(Mot(u"FR:chien"));
    EXPECT_TRUE(profil.EnleveMotsTus(absents));
    EXPECT_TRUE(alertes.alertes.empty());
}

TEST_F(ProfilFichier, MissingFolderMakesTheProfileUnavailable)
{
    // A plain file stands where the folder should be made.
    {
        // A path below a plain file cannot be created whatever the user's rights, which makes the
        // failure independent of file permissions.
        QFile f(dossier.Chemin("fichier"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ON_CALL(dossier.services, DonneDossierDonneesItinerant())
        .WillByDefault(Return(UniChemin(UniChaine(dossier.Chemin("fichier/absent")))));
    // The catalogue's defaults already asked for the folder.
    EmplacementFichiers::OublieDossiersCalcules();
    profil.Initialise();
    EXPECT_FALSE(profil.Disponible());
    // With no folder the change is accepted without a write, unlike a write that is tried and
    // fails, which answers false.
    EXPECT_TRUE(Ajoute(u"FR:chat"));
    EXPECT_FALSE(QDir(dossier.Chemin("fichier/absent")).exists());
}

TEST_F(ProfilFichier, AFileThatFailsToReadIsNeverOverwritten)
{
    struct Cas {
        char const *nom;
        QByteArray contenu;
    };
    // The first content is cut in the middle of a key, the second is well formed but has another
    // version, and the third puts a number after a valid entry: one bad entry fails the whole read
    // instead of being skipped.
    std::vector<Cas> const cas = {
        {"damaged", QByteArray(R"({"motsTus":[{"fragment":"FR:chat"},{"fragm)")},
        {"newer version", QByteArray(R"({"motsTus":[{"fragment":"FR:chat"}],"version":"2.0"})")},
        {"entry of the wrong type", QByteArray(R"({"motsTus":[{"fragment":"FR:chat"},3],"version":"1.0"})")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Ecris(Json(), c.contenu);
        // A new profile for each case keeps the failed state of one from reaching the next. The
        // recorded alerts are shared by the whole loop.
        ProfilImpl p(contexte);
        p.Initialise();
        EXPECT_TRUE(p.LectureEchouee());
        Profil::MotsResultats mots;
        mots.push_back(Mot(u"FR:chien"));
        EXPECT_FALSE(p.AjouteMotsTus(mots, nullptr));
        EXPECT_EQ(Lis(Json()), c.contenu);
        // No alert: nothing was tried.
        EXPECT_TRUE(alertes.alertes.empty());

        // Once the user's file reads again, writes go on.
        Ecris(Json(), R"({"motsTus":[{"fragment":"FR:chat"}],"version":"1.0"})");
        // Reloading is what lifts the refusal. The file expected below holds FR:chien once, so the
        // attempt refused earlier leaves no duplicate.
        p.RechargeMotsTus();
        EXPECT_FALSE(p.LectureEchouee());
        EXPECT_TRUE(p.AjouteMotsTus(mots, nullptr));
        EXPECT_EQ(Lis(Json()), QByteArray(R"({"motsTus":[{"fragment":"FR:chat"},{"fragment":"FR:chien"}],"version":"1.0"})"));
    }
}

TEST_F(ProfilFichier, ReplacingTheWholeListAfterAFailedReadIsWritten)
{
    // A lone brace is incomplete JSON, so the read fails. Adding a word would be refused in that
    // state, but a complete list replaces the content and needs nothing from the file.
    Ecris(Json(), "{");
    profil.Initialise();
    MotIgnoreImpl mot(IdMot(u"DFR", 102));
    mot.CompleteMotIgnore(Mot(u"FR:chien").get());
    EXPECT_TRUE(profil.ListeMotsTusModifiee({&mot}));
    EXPECT_EQ(Lis(Json()), QByteArray(R"({"motsTus":[{"fragment":"FR:chien"}],"version":"1.0"})"));
}

TEST_F(ProfilFichier, OlderBinaryListIsImportedAndNeverWritten)
{
    QByteArray const ancien = ListeBinaire({u"FR:chat", u"FR:inconnu"});
    Ecris(Binaire(), ancien);
    profil.Initialise();
    EXPECT_EQ(Fragments(profil), (std::vector<UniChaine>{u"FR:chat"}));
    // A fragment that finds no word is set apart and does not make the import fail.
    EXPECT_EQ(profil.DonneFragmentsNonResolus(), (std::vector<UniChaine>{u"FR:inconnu"}));

    EXPECT_TRUE(Ajoute(u"FR:chien"));
    EXPECT_EQ(Lis(Binaire()), ancien);
    // The first change creates the document with the imported word followed by the new one; the
    // unresolved fragment is not in it.
    EXPECT_EQ(Lis(Json()), QByteArray(R"({"motsTus":[{"fragment":"FR:chat"},{"fragment":"FR:chien"}],"version":"1.0"})"));

    // From now on the document is what is read; the binary list no longer counts.
    Ecris(Binaire(), ListeBinaire({u"EN:use"}));
    ProfilImpl apres(contexte);
    apres.Initialise();
    EXPECT_EQ(Fragments(apres), (std::vector<UniChaine>{u"FR:chat", u"FR:chien"}));
}

TEST_F(ProfilFichier, DamagedOrNewerBinaryListRefusesWrites)
{
    // Fifteen bytes are the 12 of the header, the length byte 0x87 and "FR", so the cut falls
    // inside the first of two announced fragments. The other content is a complete header
    // announcing no fragment, which differs from an empty list of ListeBinaire only in its first
    // byte.
    for (QByteArray const &octets : {ListeBinaire({u"FR:chat", u"FR:chien"}).left(15),
                                     QByteArray("\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12)}) {
        Ecris(Binaire(), octets);
        ProfilImpl p(contexte);
        p.Initialise();
        EXPECT_TRUE(p.LectureEchouee());
        Profil::MotsResultats mots;
        mots.push_back(Mot(u"EN:use"));
        EXPECT_FALSE(p.AjouteMotsTus(mots, nullptr));
        // A document created here would be read in place of the binary list from then on, and the
        // words of that list would be lost to the user.
        EXPECT_FALSE(QFile::exists(Json()));
        EXPECT_EQ(Lis(Binaire()), octets);
    }
}

TEST_F(ProfilFichier, TheHiddenAlertsPathIsTheOneFileAndKeepsItsOtherMembers)
{
    QString const partage = dossier.Chemin("alertes.amq");
    Ecris(partage, R"({"alertes":[1,2],"motsTus":[{"fragment":"FR:chat"}],"version":"1.0"})");
    // The path has to be set before Initialise, which then reads this file instead of the default
    // one.
    contexte.catalogue.MetsCheminAlertesMasquees(UniChemin(UniChaine(partage)));
    profil.Initialise();
    EXPECT_EQ(Fragments(profil), (std::vector<UniChaine>{u"FR:chat"}));

    EXPECT_TRUE(Ajoute(u"EN:colour"));
    // The "alertes" member means nothing to the word list, yet it must come through the rewrite
    // unchanged, since the file is shared.
    EXPECT_EQ(Lis(partage),
              QByteArray(R"({"alertes":[1,2],"motsTus":[{"fragment":"FR:chat"},{"fragment":"EN:colour"}],"version":"1.0"})"));
    EXPECT_FALSE(QFile::exists(Json()));
}

TEST_F(ProfilFichier, FailedWritesAlertOnceAndAreRetriedAtEachChange)
{
    // The parent folders do not exist. Reading then simply finds no file, while writing fails
    // because the profile does not create them.
    QString const cible = dossier.Chemin("sous/dossier/alertes.amq");
    contexte.catalogue.MetsCheminAlertesMasquees(UniChemin(UniChaine(cible)));
    profil.Initialise();

    EXPECT_FALSE(Ajoute(u"FR:chat"));
    ASSERT_EQ(alertes.alertes.size(), 1u);
    EXPECT_EQ(alertes.alertes[0].DonneType(), DAlerteInfo::kAvertissement);
    EXPECT_EQ(alertes.alertes[0].DonneMessage(), UniChaine(u"Les mots ignorés n’ont pas pu être sauvegardés."));
    EXPECT_EQ(alertes.alertes[0].DonneExplication(),
              UniChaine(u"Erreur à l’écriture du fichier «\u00a0") + UniChaine(cible) + UniChaine(u"\u00a0»."));
    // A failed write makes the profile unavailable until a later one succeeds.
    EXPECT_FALSE(profil.Disponible());

    // Still failing: no second alert, and the failure is reported.
    EXPECT_FALSE(Ajoute(u"FR:chien"));
    EXPECT_EQ(alertes.alertes.size(), 1u);

    // Once the folder exists, the next change writes every word.
    ASSERT_TRUE(QDir(dossier.Chemin()).mkpath("sous/dossier"));
    EXPECT_TRUE(Ajoute(u"EN:use"));
    EXPECT_TRUE(profil.Disponible());
    // The two words whose additions answered false are here too: a failed write keeps them in
    // memory, in order, for the next attempt.
    EXPECT_EQ(Lis(cible), QByteArray(R"({"motsTus":[{"fragment":"FR:chat"},{"fragment":"FR:chien"},)"
                                     R"({"fragment":"EN:use"}],"version":"1.0"})"));
}

// The oldest profile: a module that knows its format (one fragment per line).
class ModuleProfilAncien : public ::testing::NiceMock<fixture::ModuleFake> {
public:
    // Leaves the list untouched when the file cannot be opened, so a missing old profile imports
    // nothing.
    void ImporteMotsTusPreQ9(ContextePerso const &contexte, std::list<InterfaceRovavo_MotResultat *> &mots) override
    {
        QFile f(QString(EmplacementFichiers::RepFichPers(contexte)) + "/" +
                QString(kNomFichierProfilPreQ9));
        if (!f.open(QIODevice::ReadOnly))
            return;
        RovavoProfil rovavo;
        // The newline that ends the file makes split return a last empty piece, hence the test for
        // empty lines.
        for (QByteArray const &ligne : f.readAll().split('\n'))
            if (!ligne.isEmpty())
                mots.push_back(rovavo.MotResultatAvecFragmentEncoday(UniChaine(ligne.toStdString(), UniChaine::kCodageUTF8),
                                                                    nullptr, true, false));
    }
};

TEST_F(ProfilFichier, OldestProfileIsReadByTheFrenchModule)
{
    // The VIDE line goes through the module like the others but gives no word in the profile, and
    // it does not count as a failed read.
    Ecris(dossier.Chemin(QString(kNomFichierProfilPreQ9)), "FR:chat\nVIDE\nFR:pallier\n");
    // Without the French module nothing is imported.
    profil.Initialise();
    EXPECT_TRUE(profil.EstVide());

    ModuleProfilAncien module;
    ON_CALL(module, DonneLangue()).WillByDefault(Return(eLangue::Francais));
    std::vector<LibparlanceAbs *> &modules = DonneRegistreModulesDeLangue()->modules;
    // The registry is shared by the whole process and holds a plain pointer to a local object. It
    // must be removed before the test ends, so no assertion that could leave the test early
    // belongs between here and pop_back.
    modules.push_back(&module);
    profil.Initialise();
    modules.pop_back();
    EXPECT_EQ(Fragments(profil), (std::vector<UniChaine>{u"FR:chat", u"FR:pallier"}));
    EXPECT_FALSE(profil.LectureEchouee());
}

} // namespace
