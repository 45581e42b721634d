#include "libparlance/engine/RegistreModulesDeLangue.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ostream>

#include <QFile>

#include <QDir>
#include <QLoggingCategory>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libparlance/engine/OperationsMoteur.h"
#include "libparlance/engine/ServiceSegments.h"

Q_LOGGING_CATEGORY(lcModules, "quorvel.parlance.modules", QtWarningMsg)

namespace {

RegistreModulesDeLangue *registre = nullptr;
// Bumped whenever a module comes or goes: what was worked out from the modules'
// filters stays good while it is unchanged.
std::atomic<uint64_t> generationModules{1};

void ModulesChanges()
{
    generationModules.fetch_add(1, std::memory_order_release);
}
// Constant-initialised, so that the engine can set them while its library loads.
libparlance::LiensRegistreMoteur liensMoteur;

using FonctionVersion = uint32_t (*)();
using FonctionPrete = LibparlanceAbs *(*)();

uint32_t Bit(eLangue langue)
{
    return 1u << static_cast<uint32_t>(langue);
}

// The installation's root: two levels above the program's folder; empty unless
// the program's folder is an absolute path.
QString RacineInstallation()
{
    QString const application = RoutinesGeneralesQt::DonneDossierApplicationCourant();
    if (!QDir::isAbsolutePath(application))
        return QString();
    QDir racine(QDir::cleanPath(application));
    if (!racine.cdUp() || !racine.cdUp())
        return QString();
    return racine.path();
}

// Whether the file is a whole 64-bit ELF object: the program headers and every
// loadable segment lie inside it. The loader maps segments past the end of a
// truncated file and the process dies of a bus error on the first touch, so a
// short module is refused before dlopen sees it.
bool ObjetElfComplet(QString const &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return false;
    uint64_t const taille = static_cast<uint64_t>(fichier.size());
    Elf64_Ehdr entete;
    if (fichier.read(reinterpret_cast<char *>(&entete), sizeof entete) != static_cast<qint64>(sizeof entete))
        return false;
    if (std::memcmp(entete.e_ident, ELFMAG, SELFMAG) != 0 || entete.e_ident[EI_CLASS] != ELFCLASS64 ||
        entete.e_phentsize != sizeof(Elf64_Phdr))
        return false;
    uint64_t const finEntetes = entete.e_phoff + uint64_t{entete.e_phnum} * sizeof(Elf64_Phdr);
    if (entete.e_phoff > taille || finEntetes > taille)
        return false;
    for (uint16_t i = 0; i < entete.e_phnum; ++i) {
        Elf64_Phdr segment;
        if (!fichier.seek(static_cast<qint64>(entete.e_phoff + uint64_t{i} * sizeof(Elf64_Phdr))) ||
            fichier.read(reinterpret_cast<char *>(&segment), sizeof segment) != static_cast<qint64>(sizeof segment))
            return false;
        if (segment.p_type == PT_LOAD &&
            (segment.p_offset > taille || segment.p_filesz > taille - segment.p_offset))
            return false;
    }
    return true;
}

// Opened only when the path is absolute, clean and under the installation's root.
void *Ouvre(UniChemin const &chemin)
{
    QString const texte = chemin;
    QString const racine = RacineInstallation();
    if (texte.isEmpty() || racine.isEmpty() || !QDir::isAbsolutePath(texte) || QDir::cleanPath(texte) != texte ||
        !texte.startsWith(racine.endsWith(u'/') ? racine : racine + u'/')) {
        qCWarning(lcModules) << "Module path refused:" << texte;
        return nullptr;
    }
    if (QFile::exists(texte) && !ObjetElfComplet(texte)) {
        qCWarning(lcModules) << "Module not loaded: not a whole 64-bit ELF object:" << texte;
        return nullptr;
    }
    void *handle = dlopen(texte.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        char const *erreur = dlerror();
        qCWarning(lcModules) << "Module not loaded:" << texte << (erreur != nullptr ? erreur : "");
    }
    return handle;
}

template <typename F>
F Symbole(void *handle, char const *nom)
{
    return reinterpret_cast<F>(dlsym(handle, nom));
}

void Ferme(void *handle)
{
    if (handle != nullptr)
        dlclose(handle);
}

} // namespace

LibparlanceAbs::~LibparlanceAbs() = default;
ServiceSegments::~ServiceSegments() = default;

std::shared_ptr<rdico::CompareInfoFormeDico> LibparlanceAbs::CreeComparateurInfoFormeDico(ContextePerso const &,
                                                                                        rdico::CompareInfoFormeDico const &)
{
    return {};
}

void LibparlanceAbs::PreChargement(ContextePerso const &) {}
void LibparlanceAbs::ConvertisFlexionsPourSauvegarde(nbk::ListeC<unsigned char> &) {}
void LibparlanceAbs::ConvertisFlexionsLues(nbk::ListeC<unsigned char> &, unsigned int) {}
void LibparlanceAbs::AjouteStructuresDicosPerso(rdico::StructuresDicosPerso &) {}
std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> LibparlanceAbs::CreeInfoFormeCanoniqueDicoPerso()
{
    return nullptr;
}

std::shared_ptr<rdico::InfoFormeDicoPerso> LibparlanceAbs::CreeInfoFormeDicoPerso()
{
    return nullptr;
}

std::shared_ptr<rdico::InfoFormeDico>
LibparlanceAbs::CreeInfoFormeDico(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &, nbk::ChaineN const &)
{
    return nullptr;
}

std::shared_ptr<rdico::InfoFormeDico>
LibparlanceAbs::CreeInfoFormeDicoPourFlexion(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &,
                                             nbk::ChaineN const &, rdico::InfoFormeFlechieDicoPerso const *)
{
    return nullptr;
}

void LibparlanceAbs::ImporteMotsTusPreQ9(ContextePerso const &, std::list<InterfaceRovavo_MotResultat *> &) {}

namespace libparlance {

std::ostream &operator<<(std::ostream &flux, ErreurChargement erreur)
{
    return flux << static_cast<int32_t>(erreur);
}

void AjouteErreurChargement(TableErreursChargement &table, ErreurChargement erreur, eLangue langue)
{
    table[erreur].Ajoute(langue);
}

} // namespace libparlance

RegistreModulesDeLangue *DonneRegistreModulesDeLangue()
{
    if (registre == nullptr)
        registre = new RegistreModulesDeLangue;
    return registre;
}

UniChemin DonneCheminModule(eLangue langue)
{
    char16_t const *dossier = nullptr;
    char16_t const *fichier = nullptr;
    if (langue == eLangue::Francais) {
        dossier = u"LingFR";
        fichier = u"LibparlanceFR.so";
    } else if (langue == eLangue::Anglais) {
        dossier = u"LingEN";
        fichier = u"LibparlanceEN.so";
    } else {
        return UniChemin();
    }
    QString const racine = RacineInstallation();
    if (racine.isEmpty())
        return UniChemin();
    UniChemin chemin = UniChemin(racine);
    chemin.AjouteComposantChemin(UniChemin(std::u16string_view(dossier)));
    chemin.AjouteComposantChemin(UniChemin(std::u16string_view(u"Bin64")));
    chemin.AjouteComposantChemin(UniChemin(std::u16string_view(fichier)));
    return chemin;
}

void *ChargeFichierModule(eLangue langue)
{
    return Ouvre(DonneCheminModule(langue));
}

LibparlanceAbs *ChargeModule(eLangue langue, libparlance::ErreurChargement *erreur)
{
    RegistreModulesDeLangue *r = DonneRegistreModulesDeLangue();
    auto echec = [erreur](libparlance::ErreurChargement code, void *handle) -> LibparlanceAbs * {
        // A file that failed a check has no further use: its code must not run.
        Ferme(handle);
        if (erreur != nullptr)
            *erreur = code;
        return nullptr;
    };
    r->essayes |= Bit(langue);
    UniChemin const chemin = DonneCheminModule(langue);
    if (chemin.EstVide() || !RoutinesFichier::FichierExiste(chemin))
        return echec(libparlance::kErreurModuleAbsent, nullptr);
    void *handle = Ouvre(chemin);
    if (handle == nullptr)
        return echec(libparlance::kErreurModuleInutilisable, nullptr);
    auto const version = Symbole<FonctionVersion>(handle, "VersionLibparlance");
    if (version == nullptr) {
        qCWarning(lcModules) << "Module without VersionLibparlance:" << QString(chemin);
        return echec(libparlance::kErreurModuleInutilisable, handle);
    }
    if (uint32_t const v = version(); v != libparlance::kVersionBrute) {
        qCWarning(lcModules) << "Module of another version:" << QString(chemin) << Qt::hex << v;
        return echec(libparlance::kErreurModuleInutilisable, handle);
    }
    auto const prete = Symbole<FonctionPrete>(handle, "PreteLibparlance");
    LibparlanceAbs *module = prete != nullptr ? prete() : nullptr;
    if (module == nullptr) {
        qCWarning(lcModules) << "Module without a module object:" << QString(chemin);
        return echec(libparlance::kErreurModuleInutilisable, handle);
    }
    if (!module->EstUtilisable()) {
        qCWarning(lcModules) << "Module declared itself unusable:" << QString(chemin);
        return echec(libparlance::kErreurModuleRefuse, handle);
    }
    void *&entree = r->handles[langue];
    if (entree != nullptr && entree != handle)
        qCWarning(lcModules) << "A second module file for the same language:" << QString(chemin);
    entree = handle;
    r->modules.push_back(module);
    ModulesChanges();
    return module;
}

LibparlanceAbs *DonneModuleDeLangue(eLangue langue)
{
    if (registre == nullptr)
        return nullptr;
    for (LibparlanceAbs *module : registre->modules)
        if (module->DonneLangue() == langue)
            return module;
    return nullptr;
}

LibparlanceAbs *DonneModuleDeLangueSelonMasque(ContextePerso const &contexte, uint32_t masque)
{
    switch (masque) {
    case 2: return DonneModuleDeLangue(eLangue::Francais);
    case 4: return DonneModuleDeLangue(eLangue::Anglais);
    case 6:
        return DonneModuleDeLangue(liensMoteur.langueActivePreferee != nullptr ? liensMoteur.langueActivePreferee(contexte)
                                                                               : eLangue::Invalide);
    default: return nullptr;
    }
}

std::vector<LibparlanceAbs *> const &DonneModulesDeLangueCharges()
{
    return DonneRegistreModulesDeLangue()->modules;
}

bool VerifieModulesDeLangue(ContextePerso &contexte, libparlance::TableErreursChargement *table)
{
    bool auMoinsUn = false;
    for (LibparlanceAbs *module : DonneModulesDeLangueCharges()) {
        libparlance::ErreurChargement code = libparlance::kErreurModuleRefuse;
        if (module->VerifieDonnees(contexte, code))
            auMoinsUn = true;
        else if (table != nullptr)
            libparlance::AjouteErreurChargement(*table, code, module->DonneLangue());
    }
    return auMoinsUn;
}

namespace libparlance {

_typVersion DecodeVersionBrute(uint32_t v)
{
    _typVersion version;
    version.majeur = static_cast<int>(v >> 24);
    version.mineur = static_cast<int>((v >> 16) & 0xFFu);
    version.build = static_cast<int>(std::min<uint32_t>((v >> 4) & 0xFFFu, 999) * 10 + std::min<uint32_t>(v & 0xFu, 9));
    return version;
}

bool LibparlanceEstInstallay(eLangue langue)
{
    UniChemin const chemin = DonneCheminModule(langue);
    return !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin);
}

_typVersion VersionModuleLangue(eLangue langue)
{
    void *handle = nullptr;
    bool ouvertIci = false;
    if (registre != nullptr) {
        auto const it = registre->handles.find(langue);
        if (it != registre->handles.end())
            handle = it->second;
    }
    if (handle == nullptr) {
        if (!LibparlanceEstInstallay(langue))
            return _typVersion{};
        handle = ChargeFichierModule(langue);
        ouvertIci = handle != nullptr;
    }
    _typVersion version;
    if (handle != nullptr)
        if (auto const f = Symbole<FonctionVersion>(handle, "VersionLibparlance"))
            version = DecodeVersionBrute(f());
    // Opened only to ask its version: not kept.
    if (ouvertIci)
        Ferme(handle);
    return version;
}

void EnregistreModuleEnProcessus(LibparlanceAbs *module)
{
    if (module == nullptr)
        return;
    RegistreModulesDeLangue *r = DonneRegistreModulesDeLangue();
    if (std::find(r->modules.begin(), r->modules.end(), module) != r->modules.end())
        return;
    r->essayes |= Bit(module->DonneLangue());
    r->modules.push_back(module);
    ModulesChanges();
}

bool RetireModuleEnProcessus(LibparlanceAbs *module)
{
    if (registre == nullptr)
        return false;
    auto const it = std::find(registre->modules.begin(), registre->modules.end(), module);
    if (it == registre->modules.end())
        return false;
    registre->modules.erase(it);
    ModulesChanges();
    return true;
}

void MetsLiensRegistreMoteur(LiensRegistreMoteur liens)
{
    liensMoteur = liens;
}

void DechargeLib()
{
    // A refresh still queued walks the registry: it ends first.
    AttendsOperationsMoteur();
    delete registre;
    registre = nullptr;
    ModulesChanges();
}

uint64_t GenerationModulesDeLangue()
{
    return generationModules.load(std::memory_order_acquire);
}

void SignaleModulesChanges()
{
    ModulesChanges();
}

} // namespace libparlance
