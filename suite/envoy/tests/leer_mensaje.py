"""Reads a message file with Python's e-mail parser and prints what it found as JSON."""
import base64
import email
import email.policy
import json
import sys

with open(sys.argv[1], "rb") as handle:
    message = email.message_from_binary_file(handle, policy=email.policy.default)

body = message.get_body(preferencelist=("plain",))
print(json.dumps({
    "from": str(message["From"]),
    "to": [str(address) for address in message["To"].addresses] if message["To"] else [],
    "subject": str(message["Subject"]),
    "body": body.get_content() if body else None,
    "attachments": [
        {"name": part.get_filename(),
         "type": part.get_content_type(),
         "data": base64.b64encode(part.get_payload(decode=True)).decode("ascii")}
        for part in message.iter_attachments()
    ],
    "defects": [type(defect).__name__ for part in message.walk() for defect in part.defects],
}))
