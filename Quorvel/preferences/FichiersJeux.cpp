/*
 * Stands between the settings sets and their storage: sizes, nesting, shape and names are tested
 * here, and a refusal comes back as false, a code or no value. Reading and writing go through
 * PrefsJson, whose exceptions are turned into false. A failed write is explained afterwards by
 * inspecting the path, once for the journal and once, translated, for the user. The checks of
 * names and received content look only at their argument and touch no file.
 */
#include "Quorvel/preferences/FichiersJeux.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

#include <string_view>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/JournalPreferences.h"
#include "libcorekit/markup/ProfondeurJSON.h"
#include "libcorekit/strings/UniChemin.h"

namespace fichiers_jeux {
namespace {

// Why a write at that path failed, for the journal.
QString RaisonEchecEcritureJeu(UniChemin const &chemin)
{
    QFileInfo const info{QString(chemin)};
    if (info.isDir())
        return QStringLiteral("a folder stands at the file's path");
    if (!info.absoluteDir().exists())
        return QStringLiteral("its folder does not exist");
    if (info.exists()) {
        QFile fichier(info.filePath());
        if (!fichier.open(QIODevice::ReadOnly))
            return QStringLiteral("the existing file cannot be read");
        QJsonParseError erreur{};
        // Reading stops one byte past 16 MiB, which bounds the memory used. Only the syntax is
        // tested: a well-formed object of any shape falls through to the general reason.
        QJsonDocument::fromJson(fichier.read(kTailleMaxJeu + 1), &erreur);
        if (erreur.error != QJsonParseError::NoError)
            return QStringLiteral("the existing file is not a settings set and is kept");
    }
    return QStringLiteral("the file cannot be written");
}

// The same reason as the user reads it.
QString RaisonEchecEcritureJeuUtilisateur(UniChemin const &chemin)
{
    QFileInfo const info{QString(chemin)};
    // The default also covers an existing file that is unreadable or not a set; only the journal
    // tells those apart.
    char const *raison = "le fichier ne peut pas être écrit";
    if (info.isDir())
        raison = "un dossier porte déjà ce nom";
    else if (!info.absoluteDir().exists())
        raison = "son dossier n’existe pas";
    return QString(static_cast<UniChaine>(TraduisPourApplication(raison)));
}

} // namespace

bool LisJeu(PrefsJson &jeu)
{
    // Existence and size are tested for file storage only, and before reading, so an oversized
    // file is not loaded. Exactly 16 MiB still passes.
    if (jeu.DonneTypeStockage() == PrefsJson::kFichier) {
        QFileInfo const info{QString(jeu.DonneChemin())};
        if (!info.isFile())
            return false;
        if (info.size() > kTailleMaxJeu) {
            qCWarning(lcPreferences).noquote() << "settings set not read, over 16 MiB:" << info.filePath();
            return false;
        }
    }
    try {
        return jeu.Lis();
    } catch (...) {
        return false;
    }
}

bool EcrisJeu(PrefsJson &jeu)
{
    UniChemin const chemin = jeu.DonneChemin();
    // The result of mkpath is not tested: a folder that could not be made shows up as a failed
    // write, with the missing folder as its reason.
    if (jeu.DonneTypeStockage() == PrefsJson::kFichier && !chemin.EstVide())
        QDir().mkpath(QFileInfo(QString(chemin)).absolutePath());
    bool ecrit = false;
    try {
        ecrit = jeu.Ecris();
    } catch (...) {
        ecrit = false;
    }
    if (!ecrit)
        qCWarning(lcPreferences).noquote() << "settings set not written:" << QString(chemin) << "-"
                                           << RaisonEchecEcritureJeu(chemin);
    if (!ecrit)
        NoteEchecEcriturePreferences(QString(chemin), RaisonEchecEcritureJeuUtilisateur(chemin));
    return ecrit;
}

// The first rule broken gives the answer, so an 80-character name holding "/" is reported as too
// long. Length is in UTF-16 units, surrounding blanks included: 75 pass, 76 do not, and a
// character outside the basic plane counts as two.
eRefusNomJeu RefusNomJeu(UniChaine const &nom)
{
    QString const texte(nom);
    if (texte.trimmed().isEmpty())
        return kNomJeuVide;
    if (texte.size() > kLongueurMaxNomJeu)
        return kNomJeuTropLong;
    if (texte.contains(QLatin1Char('/')))
        return kNomJeuBarreOblique;
    for (QChar const c : texte)
        if (c.category() == QChar::Other_Control)
            return kNomJeuCaractereControle;
    if (texte.startsWith(QLatin1Char('.')))
        return kNomJeuPoint;
    return kNomJeuAccepte;
}

bool NomJeuValide(UniChaine const &nom) { return RefusNomJeu(nom) == kNomJeuAccepte; }

bool ContenuRecuValide(QByteArray const &contenu)
{
    // Size comes first, then depth on the raw bytes, so that neither oversized nor too deeply
    // nested content reaches the parser.
    if (contenu.size() > kTailleMaxJeu || PositionJSONTropProfond(std::string_view(contenu.constData(), static_cast<std::size_t>(contenu.size())), kProfondeurMaxJeu) != std::string_view::npos)
        return false;
    QJsonParseError erreur{};
    QJsonDocument const document = QJsonDocument::fromJson(contenu, &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        return false;
    QJsonObject const racine = document.object();
    // A missing key gives an undefined value, which is not an object, so absence is refused like a
    // wrong type. Both objects may be empty.
    if (!racine.value(QStringLiteral("prefs")).isObject() || !racine.value(QStringLiteral("attributs")).isObject())
        return false;
    QJsonObject const attributs = racine.value(QStringLiteral("attributs")).toObject();
    // A number, null, array or nested object as an attribute value refuses the whole content.
    for (auto it = attributs.begin(); it != attributs.end(); ++it)
        if (!it.value().isString() && !it.value().isBool())
            return false;
    return true;
}

std::optional<UniChaine> IdentifiantInscriptible(PrefsJson const &jeu)
{
    UniChaine identifiant;
    if (!jeu.DonneAttributChaine(UniChaine(u"Identifiant"), identifiant) || identifiant.EstVide())
        return std::nullopt;
    return identifiant;
}

} // namespace fichiers_jeux
