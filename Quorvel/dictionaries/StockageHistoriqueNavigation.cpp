#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"

#include <exception>
#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/preferences/Prefs.h"
#include "libcorekit/markup/ProfondeurJSON.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

DJournalisation const kCategorieHistorique(u"HistoriqueDictionnaires");
char const kMessageEchecLecture[] = "[Erreur]: La désérialisation de l'historique a échoué.";

StockageHistoriqueNavigation *instance = nullptr;

char const *const kMembres[4] = {"historiqueDictionnaires", "historiqueFlechesDictionnaires", "historiqueGuides",
                                 "historiqueFlechesGuides"};

// One history member: strings, one string standing for a list of one.
bool LisTextes(nlohmann::json const &valeur, std::vector<UniChaine> &sortie)
{
    if (valeur.is_null())
        return true;
    auto const lisUn = [&sortie](nlohmann::json const &v) {
        if (!v.is_string())
            return false;
        sortie.emplace_back(v.get_ref<std::string const &>(), UniChaine::kCodageUTF8);
        return true;
    };
    if (!valeur.is_array())
        return lisUn(valeur);
    for (nlohmann::json const &v : valeur)
        if (!lisUn(v))
            return false;
    return true;
}

// One arrow member: numbers that an arrow can be (32 bits, whole).
bool LisFleches(nlohmann::json const &valeur, std::vector<int32_t> &sortie)
{
    if (valeur.is_null())
        return true;
    auto const lisUn = [&sortie](nlohmann::json const &v) {
        if (v.is_number_integer()) {
            if (v.is_number_unsigned()) {
                auto const n = v.get<std::uint64_t>();
                if (n > static_cast<std::uint64_t>(std::numeric_limits<int32_t>::max()))
                    return false;
                sortie.push_back(static_cast<int32_t>(n));
                return true;
            }
            auto const n = v.get<std::int64_t>();
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                return false;
            sortie.push_back(static_cast<int32_t>(n));
            return true;
        }
        if (v.is_number_float()) {
            double const d = v.get<double>();
            if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()) ||
                d != static_cast<double>(static_cast<int32_t>(d)))
                return false;
            sortie.push_back(static_cast<int32_t>(d));
            return true;
        }
        return false;
    };
    if (!valeur.is_array())
        return lisUn(valeur);
    for (nlohmann::json const &v : valeur)
        if (!lisUn(v))
            return false;
    return true;
}

nlohmann::ordered_json EnJson(std::vector<UniChaine> const &textes)
{
    if (textes.empty())
        return nullptr;
    nlohmann::ordered_json tableau = nlohmann::ordered_json::array();
    for (UniChaine const &t : textes)
        tableau.push_back(to_string(t));
    return tableau;
}

nlohmann::ordered_json EnJson(std::vector<int32_t> const &fleches)
{
    if (fleches.empty())
        return nullptr;
    nlohmann::ordered_json tableau = nlohmann::ordered_json::array();
    for (int32_t const f : fleches)
        tableau.push_back(f);
    return tableau;
}

} // namespace

StockageHistoriqueNavigation::StockageHistoriqueNavigation(QString chemin, Prefs *prefs) : chemin(std::move(chemin))
{
    Lis(prefs);
}

StockageHistoriqueNavigation::~StockageHistoriqueNavigation()
{
    if (instance == this)
        instance = nullptr;
}

QString StockageHistoriqueNavigation::DonneCheminParDefaut()
{
    UniChemin dossier = RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
    return QDir(static_cast<QString>(dossier)).filePath(QStringLiteral("Historique.json"));
}

StockageHistoriqueNavigation *StockageHistoriqueNavigation::Instance() { return instance; }

void StockageHistoriqueNavigation::MetsInstance(StockageHistoriqueNavigation *stockage) { instance = stockage; }

void StockageHistoriqueNavigation::JournaliseEchec(char const *texte) const
{
    Journalisation::AjouteEntree(kCategorieHistorique, NiveauErreur, texte);
}

std::string StockageHistoriqueNavigation::Serialise(Contenu const &c)
{
    nlohmann::ordered_json objet = nlohmann::ordered_json::object();
    objet[kMembres[0]] = EnJson(c.historiqueDictionnaires);
    objet[kMembres[1]] = EnJson(c.flechesDictionnaires);
    objet[kMembres[2]] = EnJson(c.historiqueGuides);
    objet[kMembres[3]] = EnJson(c.flechesGuides);
    // Bytes that are not UTF-8 become U+FFFD: one bad text must not stop
    // every later save.
    std::string texte = objet.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    texte.push_back('\n');
    return texte;
}

bool StockageHistoriqueNavigation::Deserialise(std::string_view texte, Contenu &c)
{
    if (PositionJSONTropProfond(texte, kProfondeurMax) != std::string_view::npos)
        return false;
    nlohmann::json const racine = nlohmann::json::parse(texte.begin(), texte.end(), nullptr, false);
    if (racine.is_discarded())
        return false;
    if (racine.is_null() || (racine.is_array() && racine.empty()) || (racine.is_object() && racine.empty()))
        return true;
    if (!racine.is_object())
        return false;
    auto const membre = [&racine](char const *nom) -> nlohmann::json const & {
        static nlohmann::json const absent;
        auto const it = racine.find(nom);
        return it == racine.end() ? absent : *it;
    };
    return LisTextes(membre(kMembres[0]), c.historiqueDictionnaires) &&
           LisFleches(membre(kMembres[1]), c.flechesDictionnaires) &&
           LisTextes(membre(kMembres[2]), c.historiqueGuides) && LisFleches(membre(kMembres[3]), c.flechesGuides);
}

void StockageHistoriqueNavigation::Lis(Prefs *prefs)
{
    QFileInfo const info(chemin);
    if (info.exists() && info.size() > 0) {
        bool lu = false;
        try {
            QFile fichier(chemin);
            if (info.size() <= kTailleMaxFichier && fichier.open(QIODevice::ReadOnly)) {
                QByteArray const octets = fichier.readAll();
                lu = fichier.error() == QFileDevice::NoError &&
                     Deserialise(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())),
                                 contenu);
            }
        } catch (std::exception const &) {
            lu = false;
        }
        if (!lu) {
            illisible = true;
            JournaliseEchec(kMessageEchecLecture);
        }
        return;
    }
    if (!prefs)
        return;
    Prefs::PrefsBibliotheque const &b = prefs->DonnePrefsBibliotheque();
    Prefs::PrefsGuides const &g = prefs->DonnePrefsGuides();
    contenu.historiqueDictionnaires = prefs->DonneHistoriqueBibliotheque();
    contenu.flechesDictionnaires = b.histFleches;
    contenu.historiqueGuides = prefs->DonneHistoriqueGuides();
    contenu.flechesGuides = g.histFleches;
    Ecris();
}

bool StockageHistoriqueNavigation::SauvegardeDictionnaires(std::vector<UniChaine> const &etats,
                                                           std::vector<int32_t> const &fleches)
{
    contenu.historiqueDictionnaires = etats;
    contenu.flechesDictionnaires = fleches;
    return Ecris();
}

bool StockageHistoriqueNavigation::SauvegardeGuides(std::vector<UniChaine> const &etats,
                                                    std::vector<int32_t> const &fleches)
{
    contenu.historiqueGuides = etats;
    contenu.flechesGuides = fleches;
    return Ecris();
}

bool StockageHistoriqueNavigation::Ecris()
{
    if (chemin.isEmpty())
        return false;
    try {
        std::string const texte = Serialise(contenu);
        QFileInfo const info(chemin);
        QDir().mkpath(info.absolutePath());
        if (illisible) {
            // One generation of the file that could not be read, for whoever
            // wants to recover it by hand.
            QString const sauvegarde = chemin + QStringLiteral(".bak");
            QFile::remove(sauvegarde);
            QFile::copy(info.exists() && info.isSymLink() ? info.symLinkTarget() : chemin, sauvegarde);
            illisible = false;
        }
        // A link stays a link: its target is what gets replaced.
        QString const cible = info.isSymLink() ? info.symLinkTarget() : chemin;
        QSaveFile fichier(cible);
        if (!fichier.open(QIODevice::WriteOnly) ||
            fichier.write(texte.data(), static_cast<qint64>(texte.size())) != static_cast<qint64>(texte.size()) ||
            !fichier.commit()) {
            JournaliseEchec("[Erreur]: L'écriture de l'historique a échoué.");
            return false;
        }
        return true;
    } catch (std::exception const &) {
        JournaliseEchec("[Erreur]: L'écriture de l'historique a échoué.");
        return false;
    }
}

void RestaureHistoriqueDictionnaires(ContextePerso const &perso)
{
    StockageHistoriqueNavigation const *const stockage = StockageHistoriqueNavigation::Instance();
    if (!stockage)
        return;
    ChargeEtatsRecents(perso, stockage->DonneContenu().historiqueDictionnaires);
    RetablisHistoriqueDictionnaires(stockage->DonneContenu().flechesDictionnaires);
}
