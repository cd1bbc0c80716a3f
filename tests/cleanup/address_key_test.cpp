/*
 * Pins down when two addresses count as similar, by comparing the keys that SimilarAddressKey
 * makes from them. One table lists pairs whose keys must be equal, the other near misses whose
 * keys must differ, so a change to the key's rules has to satisfy both. No key is spelled out,
 * which leaves the format itself free to change.
 */
#include "cleanup/address_key.h"

#include <gtest/gtest.h>

namespace {

// Both strings hold UTF-8 bytes, so the loops decode them with fromUtf8 to keep the ü of the
// bücher.de rows intact.
struct TAddressPair {
    const char* A;
    const char* B;
};

} // namespace

TEST(SimilarAddressKey, TheseAddressesMeet)
{
    // Several rules can act on one address: /a/?q=1#x loses its fragment and the slash before the
    // query, and so meets /a?q=1. Tracking parameters go whatever their case, while b=2&a=1 keeps
    // its order.
    const TAddressPair pairs[] = {
        {"HTTP://Example.COM/Path", "http://example.com/Path"},
        {"http://example.com:80/a", "http://example.com/a"},
        {"https://example.com:443/a", "https://example.com/a"},
        {"http://example.com:/a", "http://example.com/a"},
        {"http://www.example.com/a", "http://example.com/a"},
        {"http://WWW.Example.com", "http://example.com/"},
        {"http://example.com/a/", "http://example.com/a"},
        {"http://example.com/a#part", "http://example.com/a"},
        {"http://example.com/a/?q=1#x", "http://example.com/a?q=1"},
        {"http://example.com/?utm_source=x&b=2&fbclid=1&a=1&gclid=2&mc_cid=3&mc_eid=4&UTM_Medium=y",
         "http://example.com/?b=2&a=1"},
        {"http://example.com/a?utm_campaign=z", "http://example.com/a"},
        {"http://example.com/a?", "http://example.com/a"},
        {"  http://example.com/a  ", "http://example.com/a"},
        {"http://bücher.de/", "http://xn--bcher-kva.de/"},
        {"http://BÜCHER.de/", "http://bücher.de"},
        {"http://user:pw@Example.com:80/", "http://user:pw@example.com"},
        {"http://[::1]:80/", "http://[::1]/"},
    };
    for (const TAddressPair& pair : pairs)
        EXPECT_EQ(SimilarAddressKey(QString::fromUtf8(pair.A)), SimilarAddressKey(QString::fromUtf8(pair.B)))
            << pair.A << " / " << pair.B;
}

TEST(SimilarAddressKey, TheseStayApart)
{
    // Many rows mark the limit of a rule above: port 80 is dropped for http but not for https, one
    // trailing slash goes but not two, and utm without its underscore is no tracking parameter.
    const TAddressPair pairs[] = {
        {"http://example.com/a", "https://example.com/a"},
        {"http://example.com:8080/a", "http://example.com/a"},
        {"https://example.com:80/a", "https://example.com/a"},
        {"http://example.com/A", "http://example.com/a"},
        {"http://example.com/a%2Fb", "http://example.com/a/b"},
        {"http://example.com/%7euser", "http://example.com/~user"},
        {"http://example.com/?b=2&a=1", "http://example.com/?a=1&b=2"},
        {"http://example.com/?utm=1", "http://example.com/"},
        {"http://user@example.com/", "http://example.com/"},
        {"http://alice@example.com/", "http://bob@example.com/"},
        {"http://example.com/a//", "http://example.com/a"},
        {"http://wwwexample.com/", "http://example.com/"},
        {"http://shop.example.com/", "http://example.com/"},
        {"javascript:location='http://example.com/'", "http://example.com/"},
        {"file:///home/me/page.html", "http://home/me/page.html"},
        {"http:example.com", "http://example.com/"},
        {"mailto:me@example.com", "http://me@example.com"},
        {"example.com", "http://example.com/"},
        {"JAVASCRIPT:go()", "javascript:go()"},
    };
    for (const TAddressPair& pair : pairs)
        EXPECT_NE(SimilarAddressKey(QString::fromUtf8(pair.A)), SimilarAddressKey(QString::fromUtf8(pair.B)))
            << pair.A << " / " << pair.B;
}
