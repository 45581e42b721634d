/*
 * Keeps preferences in a registry hive or in an ini file, reached directly or through a map in
 * memory. In direct mode Donne and Mets open the store at each call; in the cached modes they
 * touch only the map, which Lis fills from the adapter group and the write passes send back.
 * Copies of an object share the map until one of them changes it through CacheEcrivable.
 * Incremental saving needs its order: EcrisChangees, then NoteFichierEcrit once the file is
 * written, and only then can the next EcrisChangees skip unchanged values. The typed accessors all
 * rest on Existe, Donne and Mets.
 */
#include "libcorekit/settings/PrefsGeneralesQt.h"

#include <optional>

#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QStringList>

#include "libcorekit/platform/Registre.h"

namespace reg = nbk::registre;

// The threshold is warning, so the debug message about values left out stays silent unless the
// category is enabled.
Q_LOGGING_CATEGORY(lcPrefsGenerales, "quorvel.prefs.registre", QtWarningMsg)

namespace {

// DonneChemin indexes this array with the eRuche value, so its order must follow the enumeration.
QString const kNomsRuches[] = {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("HKEY_LOCAL_MACHINE"),
                               QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("HKEY_USERS")};

// Keys are accepted with either separator. Every access to the cache must go through this form, or
// "A\B" and "A/B" would become two entries.
QString CleBarreOblique(UniChaine const &cle)
{
    QString q = static_cast<QString>(cle);
    q.replace(u'\\', u'/');
    return q;
}

// The registry name of a last component: "." is the key's unnamed value.
QString NomValeur(QString const &dernier)
{
    return dernier == QStringLiteral(".") ? QString() : dernier;
}

// Leaves no stray backslash when one side is empty, as happens for a value held directly under the
// root path.
QString Joins(QString const &chemin, QString const &suite)
{
    if (chemin.isEmpty())
        return suite;
    if (suite.isEmpty())
        return chemin;
    return chemin + u'\\' + suite;
}

// kHKU and kAucuneRuche answer false and leave r unset, so callers must test the answer before
// using r. HKEY_USERS is thus recognised in a path but cannot be read or written.
bool RucheDuRegistre(PrefsGeneralesQt::eRuche ruche, reg::Ruche &r)
{
    switch (ruche) {
    case PrefsGeneralesQt::kHKCU:
        r = reg::kRucheUtilisateur;
        return true;
    case PrefsGeneralesQt::kHKLM:
        r = reg::kRucheMachine;
        return true;
    case PrefsGeneralesQt::kHKCR:
        r = reg::kRucheClasses;
        return true;
    default:
        return false;
    }
}

// A stored value as a QVariant of its own type; integers of 32 bits are signed.
QVariant EnVariant(reg::ValeurRegistre const &v)
{
    switch (v.type) {
    case reg::kTypeEntier32:
        // The stored bits are read back as signed: 4294967295 comes back as -1.
        return QVariant(static_cast<int>(static_cast<int32_t>(v.donnee.toUInt())));
    case reg::kTypeEntier64:
        return QVariant(static_cast<qlonglong>(v.donnee.toULongLong()));
    case reg::kTypeBinaire:
        return QVariant(v.donnee.toByteArray());
    case reg::kTypeMultiChaine:
        return QVariant(v.donnee.toStringList());
    case reg::kTypeChaine:
    case reg::kTypeChaineExpansible:
        return QVariant(v.donnee.toString());
    case reg::kTypeAucun:
        break;
    }
    // A value without a type gives a null QVariant, which Donne replaces by the default.
    return QVariant();
}

// The type is tested first because toStringList also turns a plain string into a list of one
// element.
bool EstListeNonVide(QVariant const &v)
{
    if (v.typeId() == QMetaType::QStringList)
        return !v.toStringList().isEmpty();
    if (v.typeId() == QMetaType::QVariantList)
        return !v.toList().isEmpty();
    return false;
}

// Replaces the empty texts of a list by a marker before a cached write; DemarqueVides undoes it in
// Lis, so the two must change together. A QVariantList comes out as a QStringList, while other
// values and empty lists pass unchanged.
QVariant MarqueVides(QVariant const &v)
{
    if (!EstListeNonVide(v))
        return v;
    QStringList liste = v.toStringList();
    for (QString &t : liste)
        if (t.isEmpty())
            t = QString::fromUtf16(PrefsGeneralesQt::kMarqueurChaineVide);
    return liste;
}

QVariant DemarqueVides(QVariant const &v)
{
    if (!EstListeNonVide(v))
        return v;
    QStringList liste = v.toStringList();
    QString const marqueur = QString::fromUtf16(PrefsGeneralesQt::kMarqueurChaineVide);
    for (QString &t : liste)
        if (t == marqueur)
            t.clear();
    return liste;
}

// Drops empty components, so "/A//B/" gives A and B.
QStringList ComposantsNonVides(QString const &cle)
{
    return cle.split(u'/', Qt::SkipEmptyParts);
}

// The writes of one operation of a native store gathered into one write of its
// hive's file (a pass of a few hundred values would otherwise rewrite it once
// per value).
class LotDuMagasin {
public:
    // For an ini store or a hive without registry counterpart no batch is opened, and Termine then
    // simply answers true.
    LotDuMagasin(bool natif, PrefsGeneralesQt::eRuche ruche)
    {
        reg::Ruche r;
        if (natif && RucheDuRegistre(ruche, r))
            lot.emplace(r);
    }
    // True when the hive's file was written (or there is none).
    bool Termine()
    {
        if (!lot || lot->Termine() == reg::kSucces)
            return true;
        qCWarning(lcPrefsGenerales).noquote() << "registry file not written";
        return false;
    }

private:
    std::optional<reg::LotRegistre> lot;
};

} // namespace

// An object without a store: Lis, Detruit and the write passes refuse to work on it.
PrefsGeneralesQt::PrefsGeneralesQt() : cache(std::make_shared<Cache>()), sansStockage(true) {}

PrefsGeneralesQt::PrefsGeneralesQt(UniChaine const &c, ePrefsGenMode m, ePrefsGenAcces a, QSettings::Format f)
    : cache(std::make_shared<Cache>()), mode(m), acces(a), format(f)
{
    Construis(c);
}

// Splits a registry path into hive and key: "\HKCU\Logiciel\" gives kHKCU and "Logiciel", which
// DonneChemin shows as "\HKEY_CURRENT_USER\Logiciel". For an ini store the text is the file name
// as given, and an empty one means no storage.
void PrefsGeneralesQt::Construis(UniChaine const &c)
{
    QString texte = static_cast<QString>(c);
    if (!EstNatif()) {
        chemin = texte;
        sansStockage = texte.isEmpty();
        if (!sansStockage) {
            reglages = std::make_unique<QSettings>(chemin, QSettings::IniFormat);
            reglages->setFallbacksEnabled(false);
        }
        return;
    }
    texte.replace(u'/', u'\\');
    // In direct mode an empty registry path is not marked as lacking storage; with no hive named,
    // the accesses fail in RucheDuRegistre instead.
    sansStockage = texte.isEmpty() && EstCache();
    QString sansTete = texte.startsWith(u'\\') ? texte.mid(1) : texte;
    // The hive is named in capitals, followed by "\" or by nothing.
    static struct {
        char const *nom;
        eRuche ruche;
    } const prefixes[] = {{"HKEY_CURRENT_USER", kHKCU}, {"HKCU", kHKCU},         {"HKEY_LOCAL_MACHINE", kHKLM},
                          {"HKLM", kHKLM},              {"HKEY_CLASSES_ROOT", kHKCR}, {"HKCR", kHKCR},
                          {"HKEY_USERS", kHKU},         {"HKU", kHKU}};
    for (auto const &p : prefixes) {
        QString const nom = QString::fromLatin1(p.nom);
        // The name must end there or be followed by a backslash, so "HKCUX\A" names no hive.
        // Comparing the sizes first keeps the index within the text.
        if (sansTete.startsWith(nom, Qt::CaseSensitive) &&
            (sansTete.size() == nom.size() || sansTete[nom.size()] == u'\\')) {
            ruche = p.ruche;
            sansTete = sansTete.mid(nom.size());
            break;
        }
    }
    // Without a hive the path is kept whole, its leading backslash included.
    if (ruche == kAucuneRuche) {
        chemin = texte;
        return;
    }
    while (sansTete.startsWith(u'\\'))
        sansTete.remove(0, 1);
    while (sansTete.endsWith(u'\\'))
        sansTete.chop(1);
    chemin = sansTete;
}

// The map is shared, not copied. A QSettings cannot be copied, so a second one is opened on the
// same file. The pending and noted passes are not taken over, so the first EcrisChangees of the
// copy writes every value.
PrefsGeneralesQt::PrefsGeneralesQt(PrefsGeneralesQt const &autre)
    : ConteneurPrefs(autre), cache(autre.cache), mode(autre.mode), acces(autre.acces), vueForcee(autre.vueForcee),
      ruche(autre.ruche), format(autre.format), chemin(autre.chemin), sansStockage(autre.sansStockage)
{
    if (autre.reglages) {
        reglages = std::make_unique<QSettings>(autre.reglages->fileName(), QSettings::IniFormat);
        reglages->setFallbacksEnabled(false);
    }
}

PrefsGeneralesQt &PrefsGeneralesQt::operator=(PrefsGeneralesQt const &autre)
{
    // Needed for correctness: further down, reglages.reset() would destroy the very settings that
    // are about to be reopened.
    if (this == &autre)
        return *this;
    cache = autre.cache;
    // Both passes describe what the previous store held and say nothing about the new one.
    passeEnAttente.reset();
    ecrits.reset();
    mode = autre.mode;
    acces = autre.acces;
    vueForcee = autre.vueForcee;
    ruche = autre.ruche;
    format = autre.format;
    chemin = autre.chemin;
    sansStockage = autre.sansStockage;
    // Destroying the old QSettings also writes its unsaved changes to its own file.
    reglages.reset();
    if (autre.reglages) {
        reglages = std::make_unique<QSettings>(autre.reglages->fileName(), QSettings::IniFormat);
        reglages->setFallbacksEnabled(false);
    }
    return *this;
}

PrefsGeneralesQt::~PrefsGeneralesQt() = default;

// Copy on write: every change to the map must go through here. Copies of the object,
// passeEnAttente and ecrits count as owners, so their contents stay frozen while this object gets
// a map of its own. Do not share the cache again while using the returned reference, or later
// changes through it would show in both.
PrefsGeneralesQt::Cache &PrefsGeneralesQt::CacheEcrivable()
{
    if (cache.use_count() > 1)
        cache = std::make_shared<Cache>(*cache);
    return *cache;
}

UniChaine PrefsGeneralesQt::DonneChemin() const
{
    if (!EstNatif())
        return UniChaine(reglages ? reglages->fileName() : chemin);
    if (ruche == kAucuneRuche)
        return UniChaine(chemin);
    QString r = u'\\' + kNomsRuches[ruche];
    if (!chemin.isEmpty())
        r += u'\\' + chemin;
    return UniChaine(r);
}

// The cached passes work under this group, so the two adapter modes keep separate values within
// one store.
QString PrefsGeneralesQt::GroupeAdaptateurs() const
{
    return mode == eModeAdaptateurs2 ? QStringLiteral("Adaptateurs2") : QStringLiteral("Adaptateurs");
}

// A new object has no group open and is dropped after one operation, which is why its users call
// beginGroup without endGroup.
std::unique_ptr<QSettings> PrefsGeneralesQt::ReglagesFrais() const
{
    auto s = std::make_unique<QSettings>(chemin, QSettings::IniFormat);
    s->setFallbacksEnabled(false);
    return s;
}

// ---- Direct and cached access ----

QVariant PrefsGeneralesQt::Donne(UniChaine const &cle, QVariant const &defaut, bool seulementSiExiste)
{
    QString const k = CleBarreOblique(cle);
    if (EstCache()) {
        auto const it = cache->find(UniChaine(k));
        // Copied by value, because CacheEcrivable may replace the map that the iterator belongs
        // to.
        QVariant const resultat = it != cache->end() ? it->second : defaut;
        // Asking for an absent key with a default records that default in the cache, so a later
        // write pass saves it. A null default leaves the cache as it is.
        if (resultat == defaut && !defaut.isNull())
            CacheEcrivable()[UniChaine(k)] = defaut;
        return resultat;
    }
    if (seulementSiExiste && !Existe(cle))
        return defaut;
    // The last component names the value and the others the keys above it: under "Logiciel",
    // "Fenetre/Largeur" is the value "Largeur" of the key "Logiciel\Fenetre".
    QStringList parties = k.split(u'/');
    QString const dernier = parties.takeLast();
    QVariant valeur;
    if (EstNatif()) {
        reg::Ruche r;
        if (!RucheDuRegistre(ruche, r))
            return defaut;
        reg::CleRegistre ouverte;
        if (ouverte.Ouvre(r, Joins(chemin, parties.join(u'\\'))) != reg::kSucces)
            return defaut;
        reg::ValeurRegistre v;
        if (ouverte.LisValeur(NomValeur(dernier), v) != reg::kSucces)
            return defaut;
        valeur = EnVariant(v);
    } else {
        auto s = ReglagesFrais();
        for (QString const &g : parties)
            s->beginGroup(g);
        valeur = s->value(dernier);
    }
    return valeur.isNull() ? defaut : valeur;
}

bool PrefsGeneralesQt::Mets(UniChaine const &cle, QVariant const &valeur)
{
    QString const k = CleBarreOblique(cle);
    if (EstCache()) {
        // Only memory changes here, so the answer is true even for a store that may not be
        // written; the right to write is checked by the write passes.
        CacheEcrivable()[UniChaine(k)] = valeur;
        return true;
    }
    if (!_PeutEcrireInterne())
        return false;
    QStringList parties = k.split(u'/');
    QString const dernier = parties.takeLast();
    if (EstNatif()) {
        reg::Ruche r;
        if (!RucheDuRegistre(ruche, r))
            return false;
        LotDuMagasin lot(true, ruche);
        reg::CleRegistre ouverte;
        bool const ecrit = ouverte.Cree(r, Joins(chemin, parties.join(u'\\'))) == reg::kSucces &&
                           ouverte.Ecris(NomValeur(dernier), valeur) == reg::kSucces;
        // Termine comes first so that the batch is ended even when the value was refused.
        return lot.Termine() && ecrit;
    }
    auto s = ReglagesFrais();
    for (QString const &g : parties)
        s->beginGroup(g);
    s->setValue(dernier, valeur);
    // setValue only records the change; status can report a failed write only after sync.
    s->sync();
    return s->status() == QSettings::NoError;
}

bool PrefsGeneralesQt::Existe(UniChaine const &cle) const
{
    QString const k = CleBarreOblique(cle);
    // In the cached modes only complete keys held in the map exist; a group such as "Fenetre" is
    // not found through its members.
    if (EstCache())
        return cache->count(UniChaine(k)) != 0;
    if (k.isEmpty())
        return false;
    if (!EstNatif()) {
        auto s = ReglagesFrais();
        if (s->contains(k))
            return true;
        QStringList parties = k.split(u'/');
        QString const dernier = parties.takeLast();
        for (QString const &g : parties)
            s->beginGroup(g);
        // A name that is no value may still be a group, which is looked for among its siblings
        // without regard to case.
        for (QString const &g : s->childGroups())
            if (g.compare(dernier, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    if (format == kFormatRegistre32 || format == kFormatRegistre64)
        return false;
    reg::Ruche r;
    if (!RucheDuRegistre(ruche, r))
        return false;
    // The last component is tried as a value first, then the whole as a key. Under "Logiciel",
    // "Fenetre/Largeur" looks for the value "Largeur" in "Logiciel\Fenetre", then for the key
    // "Logiciel\Fenetre\Largeur".
    QString complet = chemin + u'\\' + QString(k).replace(u'/', u'\\');
    if (complet.startsWith(u'\\'))
        complet.remove(0, 1);
    if (complet.endsWith(u'\\'))
        complet.chop(1);
    bool const valeurDefaut = k == QStringLiteral(".") || k.endsWith(QStringLiteral("/."));
    qsizetype const barre = complet.lastIndexOf(u'\\');
    if (barre >= 0) {
        QString const nom = valeurDefaut ? QString() : complet.mid(barre + 1);
        QString const sousCle = complet.left(barre);
        if (!nom.isEmpty() || valeurDefaut) {
            reg::CleRegistre ouverte;
            reg::ValeurRegistre v;
            if (ouverte.Ouvre(r, sousCle) == reg::kSucces && ouverte.LisValeur(nom, v) == reg::kSucces)
                return true;
        }
        // "." can only mean the unnamed value, so there is no key of that name to look for.
        if (valeurDefaut)
            return false;
    }
    return reg::CleRegistre::CleExiste(r, complet);
}

// Removes the value and also the subkey or group of that name, directly under chemin and without
// the adapter group. The answer comes from asking the store again, so a key that was already
// absent counts as destroyed. The cache is not touched.
bool PrefsGeneralesQt::Detruit(UniChaine const &cle)
{
    if (!_PeutEcrireInterne() || sansStockage)
        return false;
    QString const k = CleBarreOblique(cle);
    if (EstNatif()) {
        reg::Ruche r;
        if (!RucheDuRegistre(ruche, r))
            return false;
        QStringList parties = k.split(u'/');
        QString const dernier = parties.takeLast();
        LotDuMagasin lot(true, ruche);
        reg::CleRegistre parent;
        if (parent.Ouvre(r, Joins(chemin, parties.join(u'\\')), true) == reg::kSucces) {
            parent.SupprimeValeur(NomValeur(dernier));
            // An empty name or "." stands for the unnamed value of the parent, so no subkey is to
            // be removed for it.
            if (!dernier.isEmpty() && dernier != QStringLiteral("."))
                parent.SupprimeSousCle(dernier);
        }
        lot.Termine();
    } else {
        auto s = ReglagesFrais();
        s->remove(k);
        s->sync();
    }
    if (EstCache()) {
        // Existe answers from the cache in these modes: ask the store itself.
        PrefsGeneralesQt direct(*this);
        direct.mode = eModeDirect;
        return !direct.Existe(cle);
    }
    return !Existe(cle);
}

// Destroys a key with nothing below it, then climbs. For "A/B/C" it removes C, then "A/B" if that
// is now empty, then "A". It stops at the first ancestor that still holds something and then
// answers false, so false does not mean that the named key is still there.
bool PrefsGeneralesQt::DetruitEtElimineCleVides(UniChaine const &cle)
{
    if (EstCache() || !_PeutEcrireInterne() || cle.EstVide())
        return false;
    QString const k = CleBarreOblique(cle);
    if (!DonneSousCles(UniChaine(k)).isEmpty() || !DonneSousValeurs(UniChaine(k)).isEmpty())
        return false;
    bool const detruit = Detruit(UniChaine(k));
    qsizetype const barre = k.lastIndexOf(u'/');
    if (barre >= 0)
        return DetruitEtElimineCleVides(UniChaine(k.left(barre)));
    return detruit;
}

// Forgets the entry in memory only. The write passes walk the map and delete nothing, so a value
// already stored stays there and the next Lis brings it back.
void PrefsGeneralesQt::Retire(UniChaine const &cle)
{
    if (EstCache())
        CacheEcrivable().erase(UniChaine(CleBarreOblique(cle)));
}

QList<QString> PrefsGeneralesQt::DonneSousCles(UniChaine const &cle) const { return DonneNomsSous(cle, true); }

QList<QString> PrefsGeneralesQt::DonneSousValeurs(UniChaine const &cle) const { return DonneNomsSous(cle, false); }

QList<QString> PrefsGeneralesQt::DonneNomsSous(UniChaine const &cle, bool sousCles) const
{
    if (EstCache() || sansStockage)
        return {};
    QString const k = CleBarreOblique(cle);
    if (EstNatif()) {
        reg::Ruche r;
        reg::CleRegistre ouverte;
        // The hive test must come first, as it fills r for the opening that follows.
        if (!RucheDuRegistre(ruche, r) ||
            ouverte.Ouvre(r, Joins(chemin, ComposantsNonVides(k).join(u'\\'))) != reg::kSucces)
            return {};
        return sousCles ? ouverte.NomsSousCles() : ouverte.NomsValeurs();
    }
    auto s = ReglagesFrais();
    for (QString const &g : k.split(u'/'))
        s->beginGroup(g);
    return sousCles ? s->childGroups() : s->childKeys();
}

// ---- Cached modes: read and write passes ----

bool PrefsGeneralesQt::EcrisEnAdaptateur(QString const &cle, QVariant const &brute)
{
    QStringList parties = ComposantsNonVides(cle);
    if (parties.isEmpty())
        return true; // a key without a component names nothing
    QVariant const valeur = MarqueVides(brute);
    QString const dernier = parties.takeLast();
    if (EstNatif()) {
        reg::Ruche r;
        reg::CleRegistre ouverte;
        // Stays at success when the hive itself is refused, so that case ends in the warning and
        // not among the values left out.
        int etat = reg::kSucces;
        if (!RucheDuRegistre(ruche, r) ||
            (etat = ouverte.Cree(r, Joins(Joins(chemin, GroupeAdaptateurs()), parties.join(u'\\')))) != reg::kSucces ||
            (etat = ouverte.Ecris(dernier, valeur)) != reg::kSucces) {
            // A kind of value the registry cannot hold is left out, as it
            // always was (the lists of the histories are saved in their own
            // pass), so it is no warning; a hive that cannot be written fails
            // the write.
            if (etat == reg::kErreurDonneesInvalides) {
                qCDebug(lcPrefsGenerales).noquote() << "value left out:" << cle << "type" << valeur.typeName();
                return true;
            }
            qCWarning(lcPrefsGenerales).noquote() << "value not written:" << cle << "type" << valeur.typeName()
                                                  << "status" << etat;
            return false;
        }
        return true;
    }
    reglages->beginGroup(GroupeAdaptateurs());
    for (QString const &g : parties)
        reglages->beginGroup(g);
    reglages->setValue(dernier, valeur);
    // One turn more than there are components, for the adapter group itself: two components need
    // three endGroup. This QSettings lives on, so a group left open would shift every later
    // access.
    for (qsizetype i = 0; i <= parties.size(); ++i)
        reglages->endGroup();
    return true;
}

// The ini file is written now, so that a write that fails (a folder or file
// the user cannot write, a full disk) is answered rather than lost later.
bool PrefsGeneralesQt::TermineEcritureIni()
{
    if (EstNatif())
        return true;
    // Callers have already refused objects without storage, so reglages is set here.
    reglages->sync();
    return reglages->status() == QSettings::NoError;
}

// Writes every value and forgets the noted pass, so an EcrisChangees that follows writes
// everything too.
bool PrefsGeneralesQt::Ecris()
{
    passeEnAttente.reset();
    ecrits.reset();
    return EcrisPasse(nullptr);
}

// Identifies the state of the store's file. A file replaced by another normally shows in its
// inode, and a change in place in its size or times. A missing or irregular file gives a signature
// whose existe is false.
PrefsGeneralesQt::SignatureFichier PrefsGeneralesQt::SignatureDuFichier() const
{
    QString fichier;
    if (EstNatif()) {
        reg::Ruche r;
        if (!RucheDuRegistre(ruche, r))
            return {};
        fichier = reg::FichierRuche(r);
    } else if (reglages) {
        fichier = reglages->fileName();
    }
    struct stat etat;
    if (fichier.isEmpty() || ::stat(QFile::encodeName(fichier).constData(), &etat) != 0 || !S_ISREG(etat.st_mode))
        return {};
    // Seconds and nanoseconds joined in one number: 2 s and 5 ns give 2000000005.
    auto const ns = [](timespec const &t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return {true,
            static_cast<uint64_t>(etat.st_dev),
            static_cast<uint64_t>(etat.st_ino),
            static_cast<int64_t>(etat.st_size),
            ns(etat.st_mtim),
            ns(etat.st_ctim)};
}

bool PrefsGeneralesQt::EcrisChangees()
{
    // The noted pass is taken out before anything is written, so after a failure nothing is noted
    // and the next call writes every value. The local also keeps the old map alive during the
    // comparison.
    std::shared_ptr<Cache const> const avant = std::move(ecrits);
    ecrits.reset();
    passeEnAttente.reset();
    // Anything else that wrote the file since (another program, another store
    // of this one, a value removed by hand) leaves values this store would
    // not write again: then every value is written, as Ecris does.
    bool const fichierTelQuel = avant && signatureEcrite.existe && SignatureDuFichier() == signatureEcrite;
    bool const reussi = EcrisPasse(fichierTelQuel ? avant.get() : nullptr);
    if (reussi)
        passeEnAttente = cache;
    return reussi;
}

void PrefsGeneralesQt::NoteFichierEcrit()
{
    // A change since the pass copied the cache away from it: the pass no
    // longer says what the store holds, and the next pass writes everything.
    if (!passeEnAttente || passeEnAttente != cache)
        return;
    // To be taken once the file is really written: a signature from before the write would not
    // match at the next pass, which would then write everything.
    signatureEcrite = SignatureDuFichier();
    if (signatureEcrite.existe)
        ecrits = std::move(passeEnAttente);
    passeEnAttente.reset();
}

bool PrefsGeneralesQt::EcrisPasse(Cache const *avant)
{
    // Refused outright in direct mode, where there is no cache to send.
    if (!_PeutEcrireInterne() || !EstCache() || sansStockage)
        return false;
    LotDuMagasin lot(EstNatif(), ruche);
    bool ecrit = true;
    for (auto const &[cle, valeur] : *cache) {
        if (avant != nullptr) {
            // Compared with their types too: QVariant calls 1, true and "1"
            // equal, and the registry stores each as a different kind.
            auto const deja = avant->find(cle);
            if (deja != avant->end() && deja->second.metaType() == valeur.metaType() && deja->second == valeur)
                continue;
        }
        // The write stands before "&& ecrit" so that one failure does not stop the values that
        // follow.
        ecrit = EcrisEnAdaptateur(CleBarreOblique(cle), valeur) && ecrit;
    }
    // Ended before the answers are combined, so the batch is closed whatever happened to the
    // values. Only one of the two final steps has work to do, depending on the kind of store.
    bool const fichierEcrit = lot.Termine();
    return TermineEcritureIni() && fichierEcrit && ecrit;
}

// Writes one value under the adapter group without putting it in the cache. The noted pass is left
// in place, and the file's changed signature then makes the next EcrisChangees write everything.
bool PrefsGeneralesQt::EcrisUneValeurEnModeAdaptateur(UniChaine const &cle, QVariant const &valeur)
{
    if (!_PeutEcrireInterne() || !EstCache() || sansStockage)
        return false;
    LotDuMagasin lot(EstNatif(), ruche);
    bool const ecrit = EcrisEnAdaptateur(CleBarreOblique(cle), valeur);
    bool const fichierEcrit = lot.Termine();
    return TermineEcritureIni() && fichierEcrit && ecrit;
}

// Merges the store into the cache: stored values replace those of the same key, and entries the
// store lacks stay. A missing adapter group still answers true, with nothing added.
bool PrefsGeneralesQt::Lis()
{
    if (!EstCache() || sansStockage)
        return false;
    // What the store holds may now differ from what this store wrote.
    passeEnAttente.reset();
    ecrits.reset();
    // Taken after the two resets, which give up their shares of the map, so that no needless copy
    // is made.
    Cache &valeurs = CacheEcrivable();
    auto entre = [&](QString const &prefixe, QString const &nom, QVariant const &v) {
        valeurs[UniChaine(prefixe.isEmpty() ? nom : prefixe + u'/' + nom)] = DemarqueVides(v);
    };
    if (EstNatif()) {
        reg::Ruche r;
        if (!RucheDuRegistre(ruche, r))
            return true;
        // One reading of the hive for the whole adapter group.
        reg::CleRegistre ouverte;
        if (ouverte.Ouvre(r, Joins(chemin, GroupeAdaptateurs())) != reg::kSucces)
            return true;
        for (auto const &[relatif, v] : ouverte.LisArborescence()) {
            QStringList groupes = relatif;
            QString const nom = groupes.takeLast();
            // The unnamed value of a key has no name to form a cache key with, so it is passed
            // over.
            if (!nom.isEmpty())
                entre(groupes.join(u'/'), nom, EnVariant(v));
        }
        return true;
    }
    // Picks up what other programs have written to the file since it was last read.
    reglages->sync();
    reglages->beginGroup(GroupeAdaptateurs());
    // A lambda cannot name itself, so it receives itself as soi. The key "Largeur" of the group
    // "Fenetre" enters the cache as "Fenetre/Largeur".
    auto lis = [&](auto &&soi, QString const &prefixe) -> void {
        for (QString const &g : reglages->childGroups()) {
            reglages->beginGroup(g);
            soi(soi, prefixe.isEmpty() ? g : prefixe + u'/' + g);
            // Back to this level before the next sibling, and before childKeys lists the values
            // below.
            reglages->endGroup();
        }
        for (QString const &nom : reglages->childKeys())
            entre(prefixe, nom, reglages->value(nom));
    };
    lis(lis, QString());
    reglages->endGroup();
    return true;
}

// Puts the entries of the other cache under the prefix, replacing those of the same key: "Largeur"
// under "Ecran" becomes "Ecran/Largeur". Taking autre by value lets a store be inserted into
// itself: the map is then shared, so CacheEcrivable copies it and the loop walks the unchanged
// one.
void PrefsGeneralesQt::Insere(PrefsGeneralesQt autre, UniChaine prefixe)
{
    if (!EstCache() || !autre.EstCache())
        return;
    QString p = CleBarreOblique(prefixe);
    if (!p.isEmpty())
        p += u'/';
    Cache &valeurs = CacheEcrivable();
    for (auto const &[cle, valeur] : *autre.cache)
        valeurs[UniChaine(p + static_cast<QString>(cle))] = valeur;
}

// Does nothing for a registry store, which has no QSettings.
void PrefsGeneralesQt::Sync()
{
    if (reglages)
        reglages->sync();
}

// ---- Typed access ----

void PrefsGeneralesQt::MetsBooleen(UniChaine const &cle, bool valeur) { Mets(cle, QVariant(valeur)); }
// Like the other typed setters it drops the answer of Mets; a caller that must know whether a
// direct write succeeded calls Mets itself.
void PrefsGeneralesQt::MetsEntier(UniChaine const &cle, int valeur) { Mets(cle, QVariant(valeur)); }
void PrefsGeneralesQt::MetsChaine(UniChaine const &cle, UniChaine const &valeur)
{
    Mets(cle, QVariant(static_cast<QString>(valeur)));
}

void PrefsGeneralesQt::MetsTampon(UniChaine const &cle, nbk::TamponMemoire const &valeur)
{
    unsigned char const *p = valeur.PreteDonneesBrutes();
    // QByteArray copies the bytes, so the buffer may change or go away afterwards. A null pointer
    // is stored as an empty value.
    QByteArray const octets = p ? QByteArray(reinterpret_cast<char const *>(p), static_cast<qsizetype>(valeur.Taille()))
                                : QByteArray();
    Mets(cle, QVariant(octets));
}

void PrefsGeneralesQt::MetsListeChaines(UniChaine const &cle, ListeChaines const &valeur)
{
    QStringList liste;
    for (uint64_t i = 0; i < valeur.Taille(); ++i)
        liste << static_cast<QString>(valeur[i]);
    Mets(cle, QVariant(liste));
}

// An absent key leaves valeur untouched, so the caller may preset its default. A value that is not
// a number gives 0 and still answers true. The null default keeps the read from adding anything to
// the cache.
bool PrefsGeneralesQt::DonneEntier(UniChaine const &cle, int &valeur)
{
    if (!Existe(cle))
        return false;
    valeur = Donne(cle, QVariant(), true).toInt();
    return true;
}

bool PrefsGeneralesQt::DonneChaine(UniChaine const &cle, UniChaine &valeur)
{
    if (!Existe(cle))
        return false;
    valeur = UniChaine(Donne(cle, QVariant(), true).toString());
    return true;
}

bool PrefsGeneralesQt::DonneBooleen(UniChaine const &cle, bool &valeur)
{
    if (!Existe(cle))
        return false;
    QVariant const v = Donne(cle, QVariant(), true);
    // QVariant::toBool would take any text other than an empty one, "0" or "false" as true. Here "
    // TRUE " gives true but "yes" gives false.
    if (v.typeId() == QMetaType::QString) {
        // Texts: "1" and "true" (any case) only, as the registry layer reads them.
        QString const t = v.toString().trimmed();
        valeur = t == QStringLiteral("1") || t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    } else {
        valeur = v.toBool();
    }
    return true;
}

bool PrefsGeneralesQt::DonneTampon(UniChaine const &cle, nbk::TamponMemoire &valeur)
{
    if (!Existe(cle))
        return false;
    QByteArray const octets = Donne(cle, QVariant(QByteArray()), true).toByteArray();
    // Emptied first, so a stored empty value gives an empty buffer and true, not the former
    // contents.
    valeur.Vide();
    if (!octets.isEmpty())
        valeur.Mets(octets.constData(), static_cast<uint64_t>(octets.size()));
    return true;
}

bool PrefsGeneralesQt::DonneListeChaines(UniChaine const &cle, ListeChaines &valeur)
{
    if (!Existe(cle))
        return false;
    QStringList const liste = Donne(cle, QVariant(QStringList()), true).toStringList();
    // The result replaces what the caller's list held and is not added to it.
    valeur.Vide();
    for (QString const &t : liste)
        valeur.Ajoute(UniChaine(t));
    return true;
}
