-- Lua's strings are immutable: text is built in a table and joined, its linear way.
local t = {}
for i = 1, 1000000 do t[#t + 1] = "x" end
print(#table.concat(t))
