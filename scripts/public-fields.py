#!/usr/bin/env python3
"""Counts the game's classes that have public mutable fields.

How it counts: every `class` and `struct` defined in the headers under
src/Game (nested ones included) is read with its access sections (`class`
starts private, `struct` public). A field is a member declaration in a
public section that is neither a function, a type, a `using`, `friend` nor
`static_assert`; it is mutable unless it is const (`const T x`, `T* const
x`, `constexpr`) or a reference. A `class` with at least one is counted; a
`struct` is a plain record by the project's rule and is listed apart.

Usage: scripts/public-fields.py [--list] [ROOT]   (ROOT defaults to src/Game)
"""
import os
import re
import sys


def strip(text):
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\])*'", "''", text)
    text = re.sub(r'^\s*#[^\n]*', '', text, flags=re.M)
    return text


def skip_block(text, i):
    depth = 0
    while i < len(text):
        if text[i] == '{':
            depth += 1
        elif text[i] == '}':
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def without_angles(statement):
    previous = None
    while previous != statement:
        previous = statement
        statement = re.sub(r'<[^<>]*>', '', statement)
    return statement


def mutable_field(statement):
    s = ' '.join(statement.split())
    if not s or re.match(r'(using|typedef|friend|static_assert|template|enum|public|private|protected)\b', s):
        return None
    if re.match(r'(class|struct|union)\s+\w+$', s):  # forward declaration
        return None
    head = s.split('=')[0]
    bare = without_angles(head)
    if 'operator' in bare or ('(' in bare and '(*' not in bare):
        return None
    if re.search(r'\bconstexpr\b', bare):
        return None
    if re.search(r'&\s*\w+(\[[^\]]*\])?$', bare.strip()):
        return None  # a reference
    if '*' in bare:
        if re.search(r'\*\s*const\s+\w+(\[[^\]]*\])?\s*(\{.*\})?$', bare.strip()):
            return None
    elif re.match(r'(static\s+|inline\s+|mutable\s+)*const\b', bare) or re.search(r'\bconst\s+\w+(\[[^\]]*\])?$', bare.strip()):
        return None
    name = re.search(r'(\w+)\s*(\[[^\]]*\])*\s*(\{.*\})?$', bare.strip())
    return name.group(1) if name else None


def scan(text, path, out):
    """Fills out with (path, kind, class name, [fields])."""
    text = strip(text)
    # Each scope: [kind, name, access, statement, fields]; the file scope is None.
    stack = [None]
    statement = ''
    i = 0
    while i < len(text):
        c = text[i]
        scope = stack[-1]
        if c == '{':
            head = ' '.join(statement.split())
            m = re.search(r'\b(class|struct|union)\s+(\w+)?[^;()]*$', head)
            if m and not re.search(r'\benum\s+(class|struct)\b', head) and not head.endswith(')'):
                stack.append([m.group(1), m.group(2) or '<anonymous>', 'private' if m.group(1) == 'class' else 'public', []])
                statement = ''
                i += 1
                continue
            if re.search(r'\benum\b', head) or scope is None or re.search(r'\bnamespace\b', head) or head.startswith('extern'):
                if scope is None and not re.search(r'\benum\b', head):
                    statement = ''
                    i += 1
                    continue  # namespace or extern "C": step inside
                j = skip_block(text, i)
                statement += ' {} '
                i = j
                continue
            j = skip_block(text, i)
            stripped = head.rstrip()
            if re.search(r'(\)|\bconst|\boverride|\bnoexcept|\bfinal|\w)$', stripped) and not re.search(r'=$', stripped) and (stripped.endswith(')') or re.search(r'\b(const|override|noexcept|final)$', stripped)):
                statement = ''  # a function body
            else:
                statement += ' {} '  # a brace initialiser
            i = j
            continue
        if c == '}':
            if scope is not None:
                out.append((path, scope[0], scope[1], scope[3]))
            if len(stack) > 1:
                stack.pop()
            statement = ''
            i += 1
            continue
        if c == ';':
            if scope is not None and scope[2] == 'public':
                name = mutable_field(statement)
                if name:
                    scope[3].append(name)
            statement = ''
            i += 1
            continue
        if c == ':' and scope is not None:
            m = re.search(r'\b(public|private|protected)\s*$', statement)
            if m and (i + 1 >= len(text) or text[i + 1] != ':'):
                scope[2] = m.group(1)
                statement = ''
                i += 1
                continue
        statement += c
        i += 1


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    listing = '--list' in sys.argv
    root = args[0] if args else 'src/Game'
    found = []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if name.endswith('.h'):
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8') as f:
                    scan(f.read(), path, found)
    classes = [f for f in found if f[1] == 'class']
    structs = [f for f in found if f[1] != 'class']
    open_classes = [f for f in classes if f[3]]
    open_structs = [f for f in structs if f[3]]
    if listing:
        for path, kind, name, fields in sorted(open_classes):
            print(f'{path}: {kind} {name}: {", ".join(fields)}')
    print(f'classes: {len(classes)}, with public mutable fields: {len(open_classes)} '
          f'({sum(len(f[3]) for f in open_classes)} fields)')
    print(f'structs: {len(structs)}, with public mutable fields: {len(open_structs)} '
          f'({sum(len(f[3]) for f in open_structs)} fields)')


if __name__ == '__main__':
    main()
