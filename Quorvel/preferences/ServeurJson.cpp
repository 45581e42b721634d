#include "Quorvel/preferences/ServeurJson.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <variant>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLoggingCategory>
#include <QString>

#include <nlohmann/json.hpp>

#include "Quorvel/preferences/JournalPreferences.h"
#include "Quorvel/preferences/DossiersQuorvel.h"

namespace serveur_json {
namespace {

constexpr std::size_t kProfondeurMaxServeurJson = 512;

struct sAutreValeurServeur {};
using ValeurServeurJson = std::variant<sAutreValeurServeur, std::string, int64_t, uint64_t, double, bool>;
using MembresServeurJson = std::map<std::string, ValeurServeurJson>;

// Collects the members of the root object while checking the limits: a second
// occurrence of a top-level key, or nesting beyond the limit, stops the parse.
class LecteurSaxServeurJson {
public:
    explicit LecteurSaxServeurJson(MembresServeurJson &membres) : membres(membres) {}

    bool null() { return Valeur(sAutreValeurServeur{}); }
    bool boolean(bool v) { return Valeur(v); }
    bool number_integer(nlohmann::json::number_integer_t v) { return Valeur(static_cast<int64_t>(v)); }
    bool number_unsigned(nlohmann::json::number_unsigned_t v) { return Valeur(static_cast<uint64_t>(v)); }
    bool number_float(nlohmann::json::number_float_t v, std::string const &) { return Valeur(static_cast<double>(v)); }
    bool string(std::string &v) { return Valeur(v); }
    bool binary(nlohmann::json::binary_t &) { return Valeur(sAutreValeurServeur{}); }
    bool start_object(std::size_t) { return Ouvre(true); }
    bool end_object() { return Ferme(); }
    bool start_array(std::size_t) { return Ouvre(false); }
    bool end_array() { return Ferme(); }
    bool key(std::string &cle)
    {
        if (profondeur == 1) {
            if (membres.count(cle) != 0)
                return false;
            cleCourante = cle;
        }
        return true;
    }
    bool parse_error(std::size_t, std::string const &, nlohmann::detail::exception const &) { return false; }

    bool RacineEstObjet() const { return racineObjet; }

private:
    bool Valeur(ValeurServeurJson v)
    {
        if (profondeur == 0)
            return true; // a scalar root: not an object, refused afterwards
        if (profondeur == 1)
            membres[cleCourante] = std::move(v);
        return true;
    }
    bool Ouvre(bool objet)
    {
        if (profondeur == 0)
            racineObjet = objet;
        else if (profondeur == 1)
            membres[cleCourante] = sAutreValeurServeur{};
        ++profondeur;
        return profondeur <= kProfondeurMaxServeurJson;
    }
    bool Ferme()
    {
        --profondeur;
        return true;
    }

    MembresServeurJson &membres;
    std::string cleCourante;
    std::size_t profondeur = 0;
    bool racineObjet = false;
};

bool AnalyseServeurJson(QByteArray const &texte, MembresServeurJson &membres)
{
    if (texte.size() > kTailleMaxServeurJson || texte.startsWith("\xEF\xBB\xBF"))
        return false;
    LecteurSaxServeurJson lecteur(membres);
    bool reussi = false;
    try {
        reussi = nlohmann::json::sax_parse(texte.constBegin(), texte.constEnd(), &lecteur,
                                           nlohmann::json::input_format_t::json, true, false);
    } catch (...) {
        reussi = false;
    }
    if (!reussi || !lecteur.RacineEstObjet()) {
        membres.clear();
        return false;
    }
    return true;
}

// "scheme://…" with another scheme than https is refused; a bare name passes.
bool ValeurServeurAcceptable(std::string const &valeur)
{
    std::size_t const separateur = valeur.find("://");
    if (separateur == std::string::npos)
        return true;
    QString const schema = QString::fromUtf8(valeur.data(), static_cast<qsizetype>(separateur));
    return schema.compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
}

void JournaliseUneFoisServeurJson(std::string const &cle, std::string const &valeur)
{
    static std::mutex verrou;
    static std::set<std::string> dejaJournalisees;
    std::lock_guard<std::mutex> garde(verrou);
    if (!dejaJournalisees.insert(cle + '\n' + valeur).second)
        return;
    qCInfo(lcPreferences).noquote() << "serveur.json:" << QString::fromStdString(cle) << "->"
                                    << QString::fromStdString(valeur);
}

QByteArray LisFichierServeurJson(UniChemin const &chemin, bool &lu)
{
    lu = false;
    if (chemin.EstVide() || !FichierDeConfianceServeurJson(chemin))
        return {};
    QFile fichier{QString(chemin)};
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    QByteArray texte = fichier.read(kTailleMaxServeurJson + 1);
    if (texte.size() > kTailleMaxServeurJson)
        return {};
    lu = true;
    return texte;
}

} // namespace

UniChemin DonneCheminServeurJson()
{
    UniChemin dossier = DonneCheminDossierConfiguration();
    if (dossier.EstVide())
        return {};
    return dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(UniChaine(u"serveur.json")));
}

bool FichierDeConfianceServeurJson(UniChemin const &chemin)
{
    QByteArray const cheminLocal = QFile::encodeName(QString(chemin));
    auto deConfiance = [](struct stat const &etat) {
        uid_t const moi = geteuid();
        return (etat.st_uid == 0 || etat.st_uid == moi) && (etat.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    };
    struct stat etatFichier {};
    if (::stat(cheminLocal.constData(), &etatFichier) != 0 || !S_ISREG(etatFichier.st_mode) ||
        !deConfiance(etatFichier))
        return false;
    QByteArray dossier = cheminLocal;
    qsizetype const barre = dossier.lastIndexOf('/');
    dossier = barre > 0 ? dossier.left(barre) : QByteArray(barre == 0 ? "/" : ".");
    struct stat etatDossier {};
    return ::stat(dossier.constData(), &etatDossier) == 0 && S_ISDIR(etatDossier.st_mode) && deConfiance(etatDossier);
}

UniChaine LisValeur(QByteArray const &texte, UniChaine const &cle)
{
    MembresServeurJson membres;
    if (!AnalyseServeurJson(texte, membres))
        return {};
    auto const trouve = membres.find(QString(cle).toStdString());
    if (trouve == membres.end())
        return {};
    std::string const *valeur = std::get_if<std::string>(&trouve->second);
    if (valeur == nullptr || !ValeurServeurAcceptable(*valeur))
        return {};
    return UniChaine(QString::fromStdString(*valeur));
}

std::optional<int32_t> LisDelaiSynchro(QByteArray const &texte, std::vector<UniChaine> const &nomsAcceptes)
{
    MembresServeurJson membres;
    if (!AnalyseServeurJson(texte, membres))
        return std::nullopt;
    auto const service = membres.find("ServiceNuvaris");
    if (service == membres.end())
        return std::nullopt;
    std::string const *nom = std::get_if<std::string>(&service->second);
    if (nom == nullptr)
        return std::nullopt;
    UniChaine const nomService(QString::fromStdString(*nom));
    bool accepte = false;
    for (UniChaine const &candidat : nomsAcceptes) {
        if (candidat == nomService) {
            accepte = true;
            break;
        }
    }
    if (!accepte)
        return std::nullopt;
    auto const delai = membres.find("DelaiSynchroNuvaris");
    if (delai == membres.end())
        return std::nullopt;
    constexpr double kMaxDelai = std::numeric_limits<int32_t>::max();
    ValeurServeurJson const &v = delai->second;
    if (bool const *b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    if (int64_t const *i = std::get_if<int64_t>(&v)) {
        if (*i < 0 || *i > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(*i);
    }
    if (uint64_t const *u = std::get_if<uint64_t>(&v)) {
        if (*u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return std::nullopt;
        return static_cast<int32_t>(*u);
    }
    if (double const *d = std::get_if<double>(&v)) {
        // Out of range, NaN or infinite would make the conversion undefined.
        if (!std::isfinite(*d) || *d < 0.0 || std::trunc(*d) > kMaxDelai)
            return std::nullopt;
        return static_cast<int32_t>(std::trunc(*d));
    }
    return std::nullopt;
}

UniChaine LisValeurFichier(UniChemin const &chemin, UniChaine const &cle)
{
    bool lu = false;
    QByteArray const texte = LisFichierServeurJson(chemin, lu);
    if (!lu)
        return {};
    UniChaine valeur = LisValeur(texte, cle);
    if (!valeur.EstVide())
        JournaliseUneFoisServeurJson(QString(cle).toStdString(), QString(valeur).toStdString());
    return valeur;
}

std::optional<int32_t> LisDelaiSynchroFichier(UniChemin const &chemin, std::vector<UniChaine> const &nomsAcceptes)
{
    bool lu = false;
    QByteArray const texte = LisFichierServeurJson(chemin, lu);
    if (!lu)
        return std::nullopt;
    std::optional<int32_t> delai = LisDelaiSynchro(texte, nomsAcceptes);
    if (delai)
        JournaliseUneFoisServeurJson("DelaiSynchroNuvaris", std::to_string(*delai));
    return delai;
}

} // namespace serveur_json

UniChaine DonneValeurServeurJson(UniChaine const &cle)
{
    UniChemin const chemin = serveur_json::DonneCheminServeurJson();
    if (chemin.EstVide())
        return {};
    return serveur_json::LisValeurFichier(chemin, cle);
}

std::optional<int32_t> DonneDelaiSynchroServeurJson(std::vector<UniChaine> const &nomsAcceptes)
{
    UniChemin const chemin = serveur_json::DonneCheminServeurJson();
    if (chemin.EstVide())
        return std::nullopt;
    return serveur_json::LisDelaiSynchroFichier(chemin, nomsAcceptes);
}
