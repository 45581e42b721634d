/*
 * Keeps the settings of a folder of documents in a JSON file inside a data folder: an exclusion
 * filter, and an encoding number for each relative document path. A MetaInfoMultiDoc loads the
 * file when constructed, its setters change memory only, and Sauve writes the result back. The
 * flag lectureComplete ties the two ends together: it tells Sauve whether to merge with the file
 * on disk or to set it aside first. The free functions each build such an object for one
 * operation, and the JSON functions share its readers and writers.
 */
#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"

#include <cmath>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include "libcorekit/platform/RoutinesDossiers.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/EcritureFichierUtilisateur.h"

Q_LOGGING_CATEGORY(lcMetaInfoMultiDoc, "quorvel.multidoc.donnees")

namespace {

constexpr char16_t kNomDossierDonnees[] = u"Quorvel.multidoc";
constexpr char16_t kNomFichierMetaInfo[] = u"QuorvelMetainfo";
constexpr char kMembreFiltre[] = "filtreDocuments";
constexpr char kMembreExclureTypes[] = "exclureTypesDocumentsInconnus";
constexpr char kMembreChaines[] = "chainesExclues";
constexpr char kMembreEncodage[] = "encodage";

std::string VersUtf8(UniChaine const &texte) { return to_string(texte); }

UniChaine DepuisUtf8(std::string const &texte) { return UniChaine(texte, UniChaine::kCodageUTF8); }

// The comma can separate the pieces because the Base64 alphabet does not contain it. The strings
// "ab" and "c" give "YWI=,Yw==".
std::string EncodeChainesExclues(std::vector<UniChaine> const &chaines)
{
    std::string resultat;
    for (std::size_t i = 0; i < chaines.size(); ++i) {
        if (i > 0)
            resultat += ',';
        resultat += QByteArray::fromStdString(VersUtf8(chaines[i])).toBase64().toStdString();
    }
    return resultat;
}

// Empty pieces stay (an empty string in the list); a piece that is not Base64
// refuses the whole list.
std::optional<std::vector<UniChaine>> DecodeChainesExclues(std::string const &texte)
{
    std::vector<UniChaine> chaines;
    // Splitting an empty text would yield one empty piece, and so a list of one empty string
    // instead of an empty list.
    if (texte.empty())
        return chaines;
    QByteArray const tout = QByteArray::fromStdString(texte);
    for (QByteArray const &morceau : tout.split(',')) {
        // By default Qt skips characters outside the alphabet; this flag makes the decoding fail
        // on them instead.
        auto const decode = QByteArray::fromBase64Encoding(morceau, QByteArray::AbortOnBase64DecodingErrors);
        if (!decode)
            return std::nullopt;
        chaines.push_back(DepuisUtf8(decode.decoded.toStdString()));
    }
    return chaines;
}

// The filter of a parsed document: nullopt without one; *endommage when the
// members are there but of the wrong type or not Base64.
std::optional<FiltreExclusionMultiDoc> LisFiltre(nlohmann::json const &document, bool *endommage)
{
    // This also turns away a failed parse, whose discarded value is not an object.
    if (!document.is_object())
        return std::nullopt;
    auto const membre = document.find(kMembreFiltre);
    if (membre == document.end() || !membre->is_object())
        return std::nullopt;
    auto const exclure = membre->find(kMembreExclureTypes);
    auto const chaines = membre->find(kMembreChaines);
    // An absent member means no filter, without damage. Only a member of the wrong type or bad
    // Base64 sets *endommage, which makes Charge distrust the file.
    if (exclure == membre->end() || chaines == membre->end())
        return std::nullopt;
    if (!exclure->is_boolean() || !chaines->is_string()) {
        *endommage = true;
        return std::nullopt;
    }
    auto decodees = DecodeChainesExclues(chaines->get<std::string>());
    if (!decodees) {
        *endommage = true;
        return std::nullopt;
    }
    FiltreExclusionMultiDoc filtre;
    filtre.exclureTypesDocumentsInconnus = exclure->get<bool>();
    // Strings are composed on reading only; MetsFiltre keeps them as the caller gives them.
    for (UniChaine const &chaine : *decodees)
        filtre.chainesExclues.push_back(chaine.DonneCompositionCanonique());
    return filtre;
}

// Gives nullopt when the member is absent or damaged, and an empty map when it is null. One value
// of the wrong type refuses the whole map, whereas an unacceptable path loses only its own entry.
std::optional<EncodagesMultiDoc> LisEncodages(nlohmann::json const &document, bool *endommage)
{
    if (!document.is_object())
        return std::nullopt;
    auto const membre = document.find(kMembreEncodage);
    if (membre == document.end())
        return std::nullopt;
    EncodagesMultiDoc encodages;
    // An empty map is written as null: a choice made, of no document.
    if (membre->is_null())
        return encodages;
    if (!membre->is_object()) {
        *endommage = true;
        return std::nullopt;
    }
    for (auto const &[nom, valeur] : membre->items()) {
        int64_t code = 0;
        if (valeur.is_number_integer()) {
            code = valeur.get<int64_t>();
        } else if (valeur.is_number_float()) {
            // A fraction is dropped; a value no code can be refuses the map,
            // as a value of another type does.
            double const d = std::trunc(valeur.get<double>());
            // The range is tested before the cast because converting a double that the integer
            // type cannot hold is undefined. A value of 4.9 has become 4 by now; 3e9 refuses the
            // map.
            if (!std::isfinite(d) || d < static_cast<double>(INT32_MIN) || d > static_cast<double>(INT32_MAX)) {
                *endommage = true;
                return std::nullopt;
            }
            code = static_cast<int64_t>(d);
        } else {
            *endommage = true;
            return std::nullopt;
        }
        UniChaine const chemin = DepuisUtf8(nom);
        // A skipped entry does not count as damage, so the file is still merged with at the next
        // Sauve, which rebuilds the map without that entry.
        if (!CheminRelatifMultiDocEstSur(chemin)) {
            qCWarning(lcMetaInfoMultiDoc).noquote() << "encoding of a path outside the folder ignored:"
                                                    << QString::fromStdString(nom).left(200);
            continue;
        }
        // Only integers can get here out of range, since fractional numbers were tested above:
        // 3000000000 is stored as 9.
        if (code < INT32_MIN || code > INT32_MAX)
            code = 9;
        encodages[chemin] = static_cast<int32_t>(code);
    }
    return encodages;
}

nlohmann::json Analyse(UniChaine const &texte)
{
    // With exceptions turned off, malformed text gives a discarded value, which the readers take
    // as a document without members.
    return nlohmann::json::parse(VersUtf8(texte), nullptr, false);
}

// Replaces whole top-level members, without merging inside them; members of document that ajout
// does not name stay as they are.
void Fusionne(nlohmann::json &document, nlohmann::json const &ajout)
{
    for (auto const &[nom, valeur] : ajout.items())
        document[nom] = valeur;
}

bool EstDossier(UniChemin const &chemin) { return QFileInfo(QString(chemin)).isDir(); }

} // namespace

// Judges the text alone, without touching the disk. Callers join accepted paths to the documents'
// folder, so whatever could lead out of it is refused: absolute paths, drive prefixes, and "." or
// ".." components.
bool CheminRelatifMultiDocEstSur(UniChaine const &cheminRelatif)
{
    QString const chemin = cheminRelatif;
    if (chemin.isEmpty() || chemin.contains(QChar(0)) || chemin.startsWith(u'/') || chemin.startsWith(u'\\'))
        return false;
    // "C:x" has no leading separator, yet Windows resolves it against drive C, not against the
    // folder.
    if (chemin.size() >= 2 && chemin.at(1) == u':')
        return false;
    QString normal = chemin;
    // Backslashes count as separators on every platform, so "a\..\b" is refused everywhere. Whole
    // components are compared: "a..b" passes.
    normal.replace(u'\\', u'/');
    for (QStringView composant : QStringView(normal).split(u'/'))
        if (composant == u".." || composant == u".")
            return false;
    return true;
}

// The argument is the data folder itself; its parent is the folder that the relative document
// paths start from.
MetaInfoMultiDoc::MetaInfoMultiDoc(UniChemin const &dossier)
    : dossierDonnees(dossier),
      dossierCorrige(dossier.DonneChaineEnEnlevantDernierComposantChemin())
{
    Charge();
}

UniChemin MetaInfoMultiDoc::DonneCheminFichier() const
{
    return dossierDonnees.DonneChaineEnAjoutantComposantChemin(UniChemin(std::u16string_view(kNomFichierMetaInfo)));
}

// An absent or empty file counts as completely read, with nothing in it. When a file is there but
// cannot be read or understood, lectureComplete becomes false, so that Sauve does not write over
// it.
void MetaInfoMultiDoc::Charge()
{
    lectureComplete = true;
    QFileInfo const info{QString(DonneCheminFichier())};
    if (!info.exists())
        return;
    QFile fichier(info.absoluteFilePath());
    if (!info.isFile() || info.size() > kTailleMaxMetaInfoMultiDoc || !fichier.open(QIODevice::ReadOnly)) {
        qCWarning(lcMetaInfoMultiDoc).noquote() << "folder data not read (not a file, too large or unreadable):"
                                                << info.absoluteFilePath();
        lectureComplete = false;
        return;
    }
    // The size can grow between the test and the read.
    QByteArray octets = fichier.read(qMin<qint64>(info.size(), kTailleMaxMetaInfoMultiDoc) + 1);
    // Asking for one byte more than the stated size brings an unchanged file to its end. If the
    // file has grown, a second bounded read takes enough for the size test below to see the
    // excess, without loading a file of unlimited size.
    if (!fichier.atEnd())
        octets += fichier.read(kTailleMaxMetaInfoMultiDoc);
    if (octets.size() > kTailleMaxMetaInfoMultiDoc || fichier.error() != QFileDevice::NoError) {
        qCWarning(lcMetaInfoMultiDoc).noquote() << "folder data not read:" << info.absoluteFilePath();
        lectureComplete = false;
        return;
    }
    if (octets.isEmpty())
        return;
    nlohmann::json const document = nlohmann::json::parse(octets.constData(), octets.constData() + octets.size(),
                                                          nullptr, false);
    if (!document.is_object()) {
        qCWarning(lcMetaInfoMultiDoc).noquote() << "folder data damaged:" << info.absoluteFilePath();
        lectureComplete = false;
        return;
    }
    // Both readers share the flag, and a sound member is kept even when the other is damaged. The
    // file as a whole still counts as not fully read.
    bool endommage = false;
    if (auto lu = LisFiltre(document, &endommage))
        filtre = std::move(*lu);
    if (auto lus = LisEncodages(document, &endommage))
        encodages = std::move(*lus);
    if (endommage) {
        qCWarning(lcMetaInfoMultiDoc).noquote() << "folder data holds members of the wrong type:"
                                                << info.absoluteFilePath();
        lectureComplete = false;
    }
}

// Merges into the file on disk when it was fully read, so that members unknown to this class
// survive; otherwise moves it aside and writes a new one. Returns false, with a warning logged,
// when the old file cannot be moved or the new one cannot be written.
bool MetaInfoMultiDoc::Sauve()
{
    QString const nomFichier = DonneCheminFichier();
    nlohmann::json document;
    if (lectureComplete) {
        QFile existant(nomFichier);
        if (existant.open(QIODevice::ReadOnly) && existant.size() <= kTailleMaxMetaInfoMultiDoc) {
            QByteArray const octets = existant.readAll();
            if (octets.size() <= kTailleMaxMetaInfoMultiDoc)
                document = nlohmann::json::parse(octets.constData(), octets.constData() + octets.size(), nullptr,
                                                 false);
        }
        // The file may have changed since Charge. Null is not an object, so the document is built
        // anew below.
        if (document.is_discarded())
            document = nullptr;
    } else if (QFileInfo(nomFichier).isFile()) {
        // What could not be read is kept beside, never merged with or lost.
        QString const aCote = nomFichier + QStringLiteral(".illisible");
        // QFile::rename does not replace an existing file, so an earlier copy has to go first;
        // only the latest one is kept.
        QFile::remove(aCote);
        if (!QFile::rename(nomFichier, aCote)) {
            qCWarning(lcMetaInfoMultiDoc).noquote() << "damaged folder data could not be set aside:" << nomFichier;
            return false;
        }
    }

    if (!document.is_object()) {
        document = FiltreExclusionEnJson(filtre);
        Fusionne(document, EncodagesEnJson(encodages));
    } else {
        auto membreFiltre = document.find(kMembreFiltre);
        // An existing filter object is changed in place, which keeps any other members it holds.
        if (membreFiltre != document.end() && membreFiltre->is_object()) {
            (*membreFiltre)[kMembreExclureTypes] = filtre.exclureTypesDocumentsInconnus;
            (*membreFiltre)[kMembreChaines] = EncodeChainesExclues(filtre.chainesExclues);
        } else {
            Fusionne(document, FiltreExclusionEnJson(filtre));
        }
        auto membreEncodage = document.find(kMembreEncodage);
        if (membreEncodage != document.end() && membreEncodage->is_object()) {
            // The map is rebuilt from memory, so encodings removed by RetireEncodage disappear
            // from the file too. Entries whose document no longer exists are also dropped, from
            // memory as well as from the file. This pruning happens only when the member on disk
            // is an object; otherwise the map is written as held.
            nlohmann::json nouveau = nlohmann::json::object();
            for (auto it = encodages.begin(); it != encodages.end();) {
                UniChemin const chemin =
                    dossierCorrige.DonneChaineEnAjoutantComposantChemin(UniChemin(it->first)).NormaliseSeparateurs();
                // MetsEncodage accepts any path, so it is checked again here, before the disk is
                // asked about it.
                if (CheminRelatifMultiDocEstSur(it->first) && RoutinesFichier::FichierExiste(chemin)) {
                    nouveau[VersUtf8(it->first)] = it->second;
                    ++it;
                } else {
                    // erase returns the next position, which is why the loop header does not
                    // advance the iterator.
                    it = encodages.erase(it);
                }
            }
            // Null is the written form of an empty map, and LisEncodages reads it back as one.
            if (nouveau.empty())
                nouveau = nullptr;
            *membreEncodage = std::move(nouveau);
        } else {
            Fusionne(document, EncodagesEnJson(encodages));
        }
    }

    std::string const texte = document.dump(4) + "\n";
    QString raison;
    if (!EcritureFichierUtilisateur::Ecris(nomFichier, texte.data(), static_cast<qint64>(texte.size()), &raison)) {
        qCWarning(lcMetaInfoMultiDoc).noquote() << "folder data not written:" << nomFichier << raison;
        return false;
    }
    // The file on disk is now this object's own. If the flag stayed false, a second Sauve would
    // move this good file aside and delete the damaged copy kept there.
    lectureComplete = true;
    return true;
}

void MetaInfoMultiDoc::MetsEncodage(UniChaine const &cheminRelatif, int code) { encodages[cheminRelatif] = code; }

void MetaInfoMultiDoc::MetsFiltre(FiltreExclusionMultiDoc const &nouveau) { filtre = nouveau; }

void MetaInfoMultiDoc::RetireEncodage(UniChaine const &cheminRelatif) { encodages.erase(cheminRelatif); }

// Gives ".Quorvel.multidoc" when cache is true and "Quorvel.multidoc" otherwise, inside the given
// folder.
UniChemin ConstruisCheminFichierMultiDoc(UniChemin const &dossier, bool cache)
{
    UniChaine nom = cache ? UniChaine(u".") : UniChaine();
    nom += UniChaine(std::u16string_view(kNomDossierDonnees));
    return dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(nom));
}

// This changes the disk as well as giving a path: data found only under the other name is renamed
// to the wanted one, so switching between hidden and visible keeps it. When both names exist, the
// wanted one is used and the other is left alone. The returned path need not exist.
CheminFichierMultiDoc DonneCheminFichierMultiDoc(UniChemin const &dossier, bool cache)
{
    UniChemin const chemin = ConstruisCheminFichierMultiDoc(dossier, cache);
    UniChemin const autre = ConstruisCheminFichierMultiDoc(dossier, !cache);
    QFileInfo const infoAutre{QString(autre)};
    if (infoAutre.exists() && !QFileInfo::exists(QString(chemin)))
        RoutinesFichier::RenommeFichier(autre, chemin);
    if (EstDossier(chemin))
        RoutinesFichier::MetsAttrCacher(cache, chemin);
    return CheminFichierMultiDoc{chemin, cache};
}

FiltreExclusionMultiDoc LisFiltreExclusionMultiDoc(CheminFichierMultiDoc const &chemin)
{
    return MetaInfoMultiDoc(chemin.chemin).DonneFiltre();
}

// Creates the data folder when needed, unlike the encoding functions, which return false without
// one.
bool SauveFiltreExclusionMultiDoc(CheminFichierMultiDoc const &chemin, FiltreExclusionMultiDoc const &filtre)
{
    if (!EstDossier(chemin.chemin)) {
        nbk::CreeDossier(chemin.chemin, false);
        // Success is judged by whether the folder is there afterwards.
        if (!EstDossier(chemin.chemin)) {
            qCWarning(lcMetaInfoMultiDoc).noquote() << "data folder not created:" << QString(chemin.chemin);
            return false;
        }
    }
    RoutinesFichier::MetsAttrCacher(chemin.cache, chemin.chemin);
    // Loading before setting the filter keeps the encodings already stored in the file.
    MetaInfoMultiDoc donnees(chemin.chemin);
    donnees.MetsFiltre(filtre);
    return donnees.Sauve();
}

EncodagesMultiDoc LisEncodagesMultiDoc(CheminFichierMultiDoc const &chemin)
{
    return MetaInfoMultiDoc(chemin.chemin).DonneEncodages();
}

bool MetsEncodageMultiDoc(CheminFichierMultiDoc const &chemin, UniChaine const &cheminRelatif, int code)
{
    if (!EstDossier(chemin.chemin) || !CheminRelatifMultiDocEstSur(cheminRelatif))
        return false;
    MetaInfoMultiDoc donnees(chemin.chemin);
    donnees.MetsEncodage(cheminRelatif, code);
    return donnees.Sauve();
}

bool OublieEncodageMultiDoc(CheminFichierMultiDoc const &chemin, UniChaine const &cheminRelatif)
{
    if (!EstDossier(chemin.chemin))
        return false;
    MetaInfoMultiDoc donnees(chemin.chemin);
    // Nothing to forget counts as success, and the file is not rewritten.
    if (donnees.DonneEncodages().count(cheminRelatif) == 0)
        return true;
    donnees.RetireEncodage(cheminRelatif);
    return donnees.Sauve();
}

std::optional<FiltreExclusionMultiDoc> LisFiltreExclusionJson(nlohmann::json const &document)
{
    bool endommage = false;
    return LisFiltre(document, &endommage);
}

std::optional<FiltreExclusionMultiDoc> LisFiltreExclusionJson(UniChaine const &texte)
{
    return LisFiltreExclusionJson(Analyse(texte));
}

// Both members are always written, because LisFiltre finds no filter when either is absent.
nlohmann::json FiltreExclusionEnJson(FiltreExclusionMultiDoc const &filtre)
{
    nlohmann::json document = nlohmann::json::object();
    document[kMembreFiltre][kMembreExclureTypes] = filtre.exclureTypesDocumentsInconnus;
    document[kMembreFiltre][kMembreChaines] = EncodeChainesExclues(filtre.chainesExclues);
    return document;
}

// A null member gives an empty map; nullopt stands for both an absent and a damaged one.
std::optional<EncodagesMultiDoc> LisEncodagesJson(nlohmann::json const &document)
{
    bool endommage = false;
    auto encodages = LisEncodages(document, &endommage);
    if (endommage)
        return std::nullopt;
    return encodages;
}

std::optional<EncodagesMultiDoc> LisEncodagesJson(UniChaine const &texte) { return LisEncodagesJson(Analyse(texte)); }

nlohmann::json EncodagesEnJson(EncodagesMultiDoc const &encodages)
{
    nlohmann::json document = nlohmann::json::object();
    // Starting from null makes an empty map come out as null; the first assignment by path in the
    // loop turns it into an object.
    document[kMembreEncodage] = nullptr;
    for (auto const &[chemin, code] : encodages)
        document[kMembreEncodage][VersUtf8(chemin)] = code;
    return document;
}
