// The least a program on Qt Core can cost to start: it loads Qt Core and what Qt Core needs, and
// does nothing. The start-up benchmark (startup) times vbsrun against it.

#include <QString>

int main()
{
    const QString nothing;
    return static_cast<int>(nothing.size());
}
