"""Prints what a received message holds, as JSON: subject, text, attachments."""
import email, hashlib, json, sys
from email import policy

msg = email.message_from_binary_file(open(sys.argv[1], "rb"), policy=policy.default)
out = {"subject": str(msg["subject"]), "to": str(msg["to"]), "from": str(msg["from"]), "text": "", "attachments": [],
       "text_cte": "", "text_charset": ""}
for part in msg.walk():
    if part.is_multipart():
        continue
    if part.get_content_disposition() == "attachment":
        data = part.get_payload(decode=True)
        out["attachments"].append({"name": part.get_filename(), "size": len(data),
                                   "sha256": hashlib.sha256(data).hexdigest()})
    elif part.get_content_type() == "text/plain":
        out["text"] = part.get_content()
        out["text_cte"] = str(part["content-transfer-encoding"])
        out["text_charset"] = part.get_content_charset()
print(json.dumps(out))
