#include "data/store/ServerAddress.h"
#include "data/store/StoreError.h"

#include <gtest/gtest.h>

using namespace data;

TEST(ServerAddress, AYearOnAServerIsNamedWhereAFolderWouldBe)
{
    EXPECT_TRUE(ServerAddress::isServerAddress(QStringLiteral("  postgresql://servidor/escola?ano=2026")));
    EXPECT_TRUE(ServerAddress::isServerAddress(QStringLiteral("POSTGRES://servidor/escola")));
    EXPECT_FALSE(ServerAddress::isServerAddress(QStringLiteral("C:\\ESCOLA\\Data")));
    EXPECT_FALSE(ServerAddress::isServerAddress(QStringLiteral("/srv/escola/postgresql://x")));

    const ServerAddress a = ServerAddress::parse(QStringLiteral("postgresql://secretaria@servidor:5433/escola?ano=2026&sslmode=prefer"));
    EXPECT_EQ(a.year, 2026);
    EXPECT_EQ(a.schema, QStringLiteral("ano2026"));
    // The year is the program's; everything else goes to the server's library as written.
    EXPECT_EQ(a.conninfo, QByteArray("postgresql://secretaria@servidor:5433/escola?sslmode=prefer"));
    EXPECT_EQ(ServerAddress::parse(a.withYear(2027)).schema, QStringLiteral("ano2027"));

    const ServerAddress users = ServerAddress::parse(QStringLiteral("postgresql:///escola?host=/var/run/postgresql"));
    EXPECT_EQ(users.year, 0);
    EXPECT_EQ(users.schema, QStringLiteral("usuarios"));
    EXPECT_EQ(ServerAddress::parse(users.withYear(2026)).year, 2026);
}

TEST(ServerAddress, PasswordsAndMalformedAddressesAreRefusedWithAReason)
{
    auto reason = [](const char *text) {
        try {
            ServerAddress::parse(QString::fromUtf8(text));
        } catch (const StoreError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_TRUE(reason("postgresql://secretaria:segredo@servidor/escola?ano=2026").contains(QStringLiteral(".pgpass")));
    EXPECT_TRUE(reason("postgresql://servidor/escola?ano=2026&password=x").contains(QStringLiteral(".pgpass")));
    EXPECT_TRUE(reason("postgresql://servidor/?ano=2026").contains(QStringLiteral("banco de dados")));
    EXPECT_TRUE(reason("postgresql://servidor/escola?ano=dois").contains(QStringLiteral("número")));
    EXPECT_TRUE(reason("postgresql://servidor/escola?ano=-1").contains(QStringLiteral("número")));
}
