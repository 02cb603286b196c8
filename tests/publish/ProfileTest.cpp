// What is kept of how a catalog is published: it is read as it was stored, follows the catalog and its
// products, and is never guessed where it says what is to be hidden.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

#include "catalogs/CloneCatalog.h"
#include "catalogs/DeleteCatalog.h"
#include "images/PictureFolder.h"
#include "images/PictureStore.h"
#include "publish/CatalogLanguage.h"
#include "publish/ExtensionManager.h"
#include "publish/ProfileStore.h"
#include "publish/PublishJob.h"
#include "publish/PublishMemory.h"
#include "support/CatalogFixture.h"
#include "support/TestJpeg.h"

using namespace vorlina;

namespace {

class ProfileTest : public CatalogFixture {
 protected:
  ProfileTest() {
    catalog_ = AddCatalog(u"c"_qs);
    for (const QString& code : {u"A"_qs, u"B"_qs, u"C"_qs}) AddProduct(catalog_, code);
  }

  VorlinaProfile Only() { return ReadProfiles(connection_, catalog_).first(); }
  QString Store(const VorlinaProfile& profile) { return StoreProfile(connection_, catalog_, profile); }
  // The member that is refused, and nothing is stored.
  QString Refused(const std::function<void(VorlinaProfile&)>& change) {
    VorlinaProfile profile = Only();
    change(profile);
    try {
      Store(profile);
    } catch (const ProfileRefusal& refusal) {
      EXPECT_FALSE(refusal.Description().isEmpty());
      return refusal.Member();
    }
    return u"stored"_qs;
  }
  void Keep(const QString& name, const QString& value) {
    Transaction transaction(connection_);
    KeepCatalogExtension(name, value, catalog_, connection_);
    transaction.Commit();
  }
  QString Kept() { return CatalogExtension(ProfilesExtension, catalog_, connection_); }
  void Change(const QString& sql) { connection_.Execute(sql); }
  QString Jpeg(const QString& name, unsigned seed) const {
    WriteFileSafely(Outside(name), MakeJpeg(MakePhoto({300, 200}, seed)));
    return Outside(name);
  }
  void StoreHighlights(const QString& identifier, const QStringList& codes) {
    VorlinaProfile profile = ReadProfile(connection_, catalog_, identifier);
    profile.highlights = codes;
    Store(profile);
  }
  QString HighlightsOf(int IDCatalogo, const QString& identifier) {
    for (const VorlinaProfile& profile : ReadProfiles(connection_, IDCatalogo))
      if (profile.identifier == identifier) return profile.highlights.join(u' ');
    return u"(none)"_qs;
  }

  int catalog_;
};

}  // namespace

TEST_F(ProfileTest, IsReadAsItWasStoredAndKeepsWhatANewerProgramAdded) {
  VorlinaProfile dealers = Only();
  EXPECT_EQ(dealers.name, u"Standard"_qs);
  EXPECT_EQ(Kept(), QString()) << "reading stores nothing";
  dealers.identifier.clear();
  dealers.name = u"  Dealers,\n with prices "_qs;
  dealers.language = u"de"_qs;
  dealers.address = u"https://example.org/shop/index.html"_qs;
  dealers.accent = u"#A0b1C2"_qs;
  dealers.font = u"serif"_qs;
  dealers.pictureSizes = {800, 300, 800};
  dealers.values = {true, false, true};
  dealers.filters[4] = dealers.techData = dealers.showLogo = false;
  dealers.price = 3;
  dealers.hours = u"Mon\nTue"_qs;
  dealers.mapLink = u"http://exämple.org/?q=a&b"_qs;
  dealers.sisters = {{u"fr"_qs, u"https://example.org/fr/"_qs}};
  dealers.identifier = Store(dealers);
  QJsonObject root = QJsonDocument::fromJson(Kept().toUtf8()).object();
  QJsonArray list = root[u"profiles"].toArray();
  QJsonObject newer = list[1].toObject();
  newer[u"newer"_qs] = 7;
  list[1] = newer;
  root[u"profiles"_qs] = list;
  Keep(ProfilesExtension, QString::fromUtf8(QJsonDocument(root).toJson()));
  Store(ReadProfile(connection_, catalog_, u"DEALERS, with prices"_qs));
  EXPECT_TRUE(Kept().contains(u"\"newer\":7"));
  EXPECT_EQ(ReadProfiles(connection_, catalog_).size(), 2) << "the first one stays beside it";
  const VorlinaProfile read = ReadProfile(connection_, catalog_, dealers.identifier);
  EXPECT_EQ(read.name + u'|' + read.language + u'|' + read.address + u'|' + read.accent + u'|' + read.font +
                u'|' + read.hours + u'|' + read.mapLink + u'|' + read.sisters.value(0).address,
            u"Dealers, with prices|de|https://example.org/shop/|#a0b1c2|serif|Mon\nTue|"
            u"http://exämple.org/?q=a&b|https://example.org/fr/"_qs);
  EXPECT_EQ(read.pictureSizes, (QList<int>{300, 800}));
  EXPECT_EQ(read.values, dealers.values);
  EXPECT_EQ(read.filters, dealers.filters);
  EXPECT_FALSE(read.techData || read.showLogo);
  EXPECT_EQ(read.price, 3);
  EXPECT_TRUE(FailureOf([&] {
                ReadProfile(connection_, catalog_, u"other"_qs);
              }).contains(u"Dealers, with prices, Standard"));
  DeleteProfile(connection_, catalog_, dealers.identifier);
  EXPECT_THROW(DeleteProfile(connection_, catalog_, Only().identifier), Error);
}

TEST_F(ProfileTest, IsRefusedWithTheMemberThatIsNoGood) {
  VorlinaProfile other = Only();
  other.identifier.clear();
  other.name = u"Öffentlich"_qs;
  Store(other);
  const QString before = Kept();
  const auto member = [&](auto VorlinaProfile::*text, const auto& value) {
    return Refused([&](VorlinaProfile& profile) {
      profile.name = u"x"_qs;
      profile.*text = value;
    });
  };
  for (const QString& name : {u" "_qs, u"öffentlich "_qs, QString(101, u'x')})
    EXPECT_EQ(member(&VorlinaProfile::name, name), u"name"_qs) << name;
  for (const QString& address :
       {u"example.org"_qs, u"ftp://example.org/"_qs, u"javascript:alert(1)"_qs, u"https:///x"_qs,
        u"https://a b/"_qs, u"https://example.org/?a=b"_qs, u"https://me:secret@example.org/"_qs})
    EXPECT_EQ(member(&VorlinaProfile::address, address), u"address"_qs) << address;
  EXPECT_EQ(member(&VorlinaProfile::mapLink, u"data:text/html,x"_qs), u"mapLink"_qs);
  EXPECT_EQ(member(&VorlinaProfile::sisters, QList<VorlinaSister>{{u"xx"_qs, u"https://a.org"_qs}}),
            u"sisters"_qs);
  for (const QString& colour : {u"red"_qs, u"#fff"_qs, u"#12345g"_qs, u"#123456;}"_qs})
    EXPECT_EQ(member(&VorlinaProfile::accent, colour), u"accent"_qs) << colour;
  for (const QList<int>& sizes : {QList<int>{99}, {400, 2001}, {100, 200, 300, 400, 500}})
    EXPECT_EQ(member(&VorlinaProfile::pictureSizes, sizes), u"pictureSizes"_qs);
  EXPECT_EQ(member(&VorlinaProfile::language, u"xx"_qs), u"language"_qs);
  EXPECT_EQ(member(&VorlinaProfile::price, 4), u"price"_qs);
  EXPECT_EQ(member(&VorlinaProfile::font, u"Comic"_qs), u"font"_qs);
  WriteFileSafely(Outside(u"no.jpg"_qs), "no picture");
  EXPECT_EQ(member(&VorlinaProfile::logo, Outside(u"no.jpg"_qs)), u"logo"_qs);
  EXPECT_EQ(Kept(), before);
  EXPECT_EQ(PictureNames(), QString());
}

TEST_F(ProfileTest, ThatCannotBeReadIsRefusedAndPutAside) {
  const VorlinaProfile good = Only();
  RememberPublication(connection_, catalog_, u"P"_qs, {good.identifier, u"/srv/public"_qs, {}});
  const QString one = u"{\"id\":\"a%1\",\"name\":\"b%1\"}"_qs;
  QStringList many;
  for (int i = 0; i < 51; ++i) many += one.arg(i);
  for (const QString& damaged :
       {QString(), u""_qs, u"{\"profiles\":[%1]}"_qs.arg(many.join(u',')),
        u"{\"profiles\":[{\"id\":\"a\",\"na"_qs, u"[]"_qs, u"{\"profiles\":[]}"_qs,
        u"{\"profiles\":[{\"id\":\"a\",\"name\":\"b\"},{\"id\":\"a\",\"name\":\"c\"}]}"_qs,
        u"{\"profiles\":[7]}"_qs, u"{\"profiles\":[{\"id\":\"a\"}]}"_qs,
        u"{\"profiles\":[{\"id\":\"a\",\"name\":\"b\",\"values\":[false]}]}"_qs,
        u"{\"profiles\":[{\"id\":\"a\",\"name\":\"b\",\"techData\":\"no\"}]}"_qs,
        u"{\"profiles\":[{\"id\":\"a\",\"name\":\"b\",\"price\":9}]}"_qs}) {
    Keep(ProfilesExtension, damaged);
    EXPECT_THROW(ReadProfiles(connection_, catalog_), DamagedProfiles) << damaged;
    EXPECT_THROW(Store(good), DamagedProfiles) << damaged;
    EXPECT_EQ(Kept(), damaged);
    EXPECT_EQ(Findings(), QStringList());
    RenewProfiles(connection_, catalog_);
    EXPECT_TRUE(CatalogExtension(u"Vorlina.Profili danneggiati"_qs, catalog_, connection_).endsWith(damaged));
    EXPECT_EQ(Only().name, u"Standard"_qs);
    EXPECT_EQ(RememberedPublication(connection_, catalog_, u"P"_qs, Only().identifier).target, QString())
        << "it shows what the former one hid";
  }
  // What only looks is as in a new one.
  Keep(ProfilesExtension,
       u"{\"profiles\":[{\"id\":\"a\",\"name\":\"b\",\"accent\":\"red;\",\"address\":\"javascript:x\","
       "\"pictureSizes\":[5,\"x\"],\"logo\":7}]}"_qs);
  const VorlinaProfile read = Only();
  EXPECT_EQ(read.accent + read.address + read.logo, QString());
  EXPECT_EQ(read.pictureSizes, VorlinaProfile().pictureSizes);
}

TEST_F(ProfileTest, HighlightsFollowTheProducts) {
  const QString first = Store(Only());
  VorlinaProfile other = Only();
  other.identifier.clear();
  other.name = u"Other"_qs;
  const QString second = Store(other);
  Change(u"UPDATE Prodotti SET OrdineTemp=CASE CodiceProdotto WHEN 'B' THEN 1 ELSE 2 END"_qs);
  StoreHighlights(first, {u"A"_qs, u"B"_qs, u"gone"_qs});
  StoreHighlights(second, {u"C"_qs, u"B"_qs});
  EXPECT_EQ(HighlightsOf(catalog_, first), u"B A"_qs);
  EXPECT_EQ(HighlightsOf(catalog_, second), u"B C"_qs);
  Change(u"UPDATE Prodotti SET CodiceProdotto='Z' WHERE CodiceProdotto='B'"_qs);
  Change(u"UPDATE Prodotti SET Pubblica=FALSE WHERE CodiceProdotto='A'"_qs);
  const int clone = CatalogClone(catalog_, connection_).DuplicaCatalogo(u"Copy of "_qs, {});
  EXPECT_EQ(HighlightsOf(catalog_, first) + HighlightsOf(clone, first), u"ZA Z"_qs)
      << "a clone publishes everything, in the order in which it came";
  StoreHighlights(first, {});
  Change(u"UPDATE Prodotti SET Pubblica=TRUE"_qs);
  EXPECT_EQ(HighlightsOf(catalog_, first), u"A"_qs) << "what was not published was not asked about";
  DeleteProfile(connection_, catalog_, second);
  EXPECT_EQ(One(u"COUNT(*)"_qs, u"PExtension"_qs, u"IDCatalogo=%1"_qs.arg(catalog_)), 1);
}

TEST_F(ProfileTest, PicturesAreTheProgramsOwnAndGoWithTheLastWhoNamesThem) {
  VorlinaProfile profile = Only();
  profile.logo = Jpeg(u"logo.jpg"_qs, 1);
  profile.widePicture = Jpeg(u"wide.jpg"_qs, 2);
  profile.identifier = Store(profile);
  VorlinaProfile read = Only();
  EXPECT_TRUE(read.logo.startsWith(AppPath()) && QFileInfo::exists(read.logo)) << read.logo;
  EXPECT_NE(read.logo, read.widePicture);
  EXPECT_EQ(Findings(), QStringList()) << "a row names them";
  const QString names = PictureNames();
  Store(read);
  EXPECT_EQ(PictureNames(), names) << "stored again they stay";
  const int clone = CatalogClone(catalog_, connection_).DuplicaCatalogo(u"Copy of "_qs, {});
  read.logo = Jpeg(u"other.jpg"_qs, 3);
  Store(read);
  EXPECT_EQ(PictureNames().split(u' ').size(), 3) << "the clone has the former one";
  DeleteCatalog(clone, connection_);
  read = Only();
  EXPECT_EQ(PictureNames().split(u' ').size(), 2);
  EXPECT_TRUE(QFileInfo::exists(read.logo) && QFileInfo::exists(read.widePicture));
  // One that is gone keeps nobody from changing the rest, and is damage.
  QFile::remove(read.logo);
  Store(read);
  EXPECT_EQ(Findings(), QStringList{u"missing-picture Cataloghi %1"_qs.arg(catalog_)});
  DeleteCatalog(catalog_, connection_);
  EXPECT_EQ(PictureNames(), QString());
}

TEST_F(ProfileTest, TheLanguageIsTheProfilesThenTheCatalogsThenThatOfTheTexts) {
  const std::pair<QString, QString> texts[] = {
      {u"Lampada da tavolo con la base in legno"_qs, u"it"_qs},
      {u"Table lamp with the shade of your choice"_qs, u"en"_qs},
      {u"Tischleuchte mit dem Schirm für die Küche"_qs, u"de"_qs},
      {u"Lampe de table avec l'abat-jour du salon"_qs, u"fr"_qs},
      {u"Lámpara de mesa con el pie de madera y los cables"_qs, u"es"_qs},
      {u"KX-200/40"_qs, u"en"_qs}};
  for (const auto& [text, code] : texts) {
    Change(u"UPDATE Prodotti SET Descrizione='%1'"_qs.arg(QString(text).replace(u'\'', u"''"_qs)));
    EXPECT_EQ(Only().language, code) << text;
  }
  Keep(u"VLHTML.HTML.Lingua"_qs, u"Italian"_qs);
  EXPECT_EQ(Only().language, u"it"_qs) << "as the plug-in kept it";
  StoreLanguage(connection_, catalog_, u"fr"_qs);
  EXPECT_EQ(Only().language, u"fr"_qs);
  EXPECT_THROW(StoreLanguage(connection_, catalog_, u"xx"_qs), Error);
  VorlinaProfile own = Only();
  own.language = u"es"_qs;
  Store(own);
  EXPECT_EQ(Only().language + StoredLanguage(connection_, catalog_), u"esfr"_qs);
}

TEST_F(ProfileTest, TheLastPublicationIsRememberedForEachPluginAndProfile) {
  const auto remembered = [&](const QString& plugin, const QString& profile) -> QString {
    const PublishMemory memory = RememberedPublication(connection_, catalog_, plugin, profile);
    return memory.profile + u'|' + memory.target + u'|' + memory.options.value(u"n"_qs).toString();
  };
  Keep(u"VLHTML.HTML.Cartella"_qs, u"/srv/old"_qs);
  EXPECT_EQ(remembered(u"VLHTML.HTML"_qs, {}), u"|/srv/old|"_qs);
  EXPECT_EQ(remembered(u"VLHTML.HTML"_qs, u"c"_qs), u"c||"_qs);
  const int early = CatalogClone(catalog_, connection_).DuplicaCatalogo(u"Copy of "_qs, {});
  EXPECT_EQ(RememberedPublication(connection_, early, u"VLHTML.HTML"_qs).target, QString());
  RememberPublication(connection_, catalog_, u"VLHTML.HTML"_qs, {u"a"_qs, u"/srv/a"_qs, {{u"n"_qs, 2}}});
  RememberPublication(connection_, catalog_, u"VLHTML.HTML"_qs, {u"b"_qs, u"/srv/b"_qs, {}});
  EXPECT_EQ(remembered(u"VLHTML.HTML"_qs, {}), u"b|/srv/b|"_qs);
  EXPECT_EQ(remembered(u"VLHTML.HTML"_qs, u"a"_qs), u"a|/srv/a|2"_qs);
  EXPECT_EQ(remembered(u"VLHTML.HTML"_qs, u"c"_qs), u"c||"_qs) << "another profile's site would be replaced";
  EXPECT_EQ(remembered(u"VLHTML.HTML"_qs, u"standard"_qs), u"standard|/srv/old|"_qs);
  EXPECT_EQ(remembered(u"Other.One"_qs, {}), u"||"_qs);
  const int clone = CatalogClone(catalog_, connection_).DuplicaCatalogo(u"Copy of "_qs, {});
  EXPECT_EQ(RememberedPublication(connection_, clone, u"VLHTML.HTML"_qs, u"a"_qs).target, QString());
  Keep(u"Vorlina.Pubblicazione"_qs, u"{damaged"_qs);
  EXPECT_EQ(remembered(u"Other.One"_qs, {}), u"||"_qs);
}

namespace {

// Tells what makes no sense, and leaves a transaction open.
class FaultyPublisher : public IVorlinaPublisher {
 public:
  VorlinaTarget Target() override { return {true, u"../docx"_qs, {}}; }
  QList<VorlinaOption> Options() override {
    return {{u"cover"_qs, u"Cover"_qs, {u"a"_qs, u"b"_qs}, 7},
            {u"cover"_qs, {}, {}, {}},
            {{}, {}, {}, {}},
            {u"index"_qs, {}, {}, u"true"_qs}};
  }
  VorlinaReport Publish(IVorlinaConnection& connection, const VorlinaJob& job, IVorlinaProgress&) override {
    connection.BeginTrans();
    connection.Execute(u"DELETE FROM Cataloghi"_qs);
    if (job.preview) throw 42;
    VorlinaReport report{true, -1, 2,  std::numeric_limits<qint64>::min(), -3,
                         0,    0,  {}, {u"relative"_qs, u"/none"_qs}};
    report.notes.fill({VorlinaNote::Kind(99), {}, QString(9000, u'x')}, 60'000);
    return report;
  }
};

class NoProgress : public IVorlinaProgress {
 public:
  bool Report(int, int, const QString&) override { return true; }
};

}  // namespace

TEST_F(ProfileTest, APublisherThatTellsNonsenseHarmsNobody) {
  FaultyPublisher publisher;
  NoProgress progress;
  EXPECT_EQ(TargetOf(publisher).suffix, u"docx"_qs);
  VorlinaJob job = MakeJob(publisher, catalog_, Only(), u"out"_qs, {{u"cover"_qs, -5}, {u"other"_qs, 1}});
  EXPECT_EQ(job.options, (QVariantMap{{u"cover"_qs, 0}, {u"index"_qs, true}}));
  EXPECT_TRUE(QDir::isAbsolutePath(job.target));
  const VorlinaReport report = RunJob(publisher, connection_, job, progress);
  EXPECT_EQ(report.pages + report.bytes + report.added, 0);
  EXPECT_EQ(report.pictures, 2);
  EXPECT_EQ(report.notes.size(), 50'001);
  EXPECT_EQ(report.notes.first().kind, VorlinaNote::Kind::Other);
  EXPECT_EQ(report.notes.first().text.size(), 2000);
  EXPECT_TRUE(report.open.isEmpty());
  job.preview = true;
  EXPECT_THROW(RunJob(publisher, connection_, job, progress), Error);
  EXPECT_EQ(Count(u"Cataloghi"_qs), 1);
  EXPECT_FALSE(connection_.InTransaction());
}
