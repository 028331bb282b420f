#include "platform/characterset.h"

#include <algorithm>

std::optional<CharacterSet> CharacterSet::fromFontFile(const QString &path, int faceIndex)
{
    Q_UNUSED(path);
    Q_UNUSED(faceIndex);
    return std::nullopt;
}

bool CharacterSet::hasMember(int plane) const
{
    const auto it = std::lower_bound(m_scalars.begin(), m_scalars.end(), char32_t(plane) << 16);
    return it != m_scalars.end() && (*it >> 16) == char32_t(plane);
}

bool CharacterSet::contains(char32_t scalar) const
{
    return std::binary_search(m_scalars.begin(), m_scalars.end(), scalar);
}

CharacterList CharacterList::build(const CharacterSet &set)
{
    CharacterList list;
    for (int plane = 0; plane <= 16; ++plane) {
        if (!set.hasMember(plane))
            continue;
        for (char32_t i = 0; i <= 0xFFFF; ++i) {
            const char32_t v = (char32_t(plane) << 16) + i;
            if (v >= 0xD800 && v <= 0xDFFF)
                continue;
            if (set.contains(v))
                list.m_scalars.push_back(v);
        }
    }
    return list;
}
